#!/bin/sh
# SPDX-License-Identifier: MIT
# End-to-end test of torvane in a real X session: its own Xvfb and openbox, driven with xdotool,
# read back with xwininfo, xprop, screenshots and the settings file the program writes.
#
# Usage: x_session.sh <path to torvane> <path to template_geometry>
# Exit status: 0 all checks passed, 1 a check failed, 77 a tool is missing (skipped).
# With E2E_KEEP=1 the working directory (screenshots, logs, settings) is kept and its path printed;
# last-run.png there is the main window after a roll.

app=$1
if [ -z "$app" ] || [ ! -x "$app" ] || [ ! -x "$2" ]; then
    echo "usage: $0 <path to torvane executable> <path to template_geometry>" >&2
    exit 2
fi
# The main dialog's size and controls in dialog units, from its template.
layout=$("$2") || exit 2
template() { printf '%s\n' "$layout" | sed -n "s/^$1 //p"; }
read -r dialog_w dialog_h <<EOF
$(template dialog)
EOF

missing=
for tool in Xvfb openbox xdotool xwininfo xprop convert timeout mktemp; do
    command -v "$tool" >/dev/null 2>&1 || missing="$missing $tool"
done
if command -v import >/dev/null 2>&1; then
    grab=import
elif command -v xwd >/dev/null 2>&1; then
    grab=xwd
else
    missing="$missing import-or-xwd"
fi
if [ -n "$missing" ]; then
    echo "SKIP: missing tools:$missing"
    exit 77
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/torvane-e2e.XXXXXX") || exit 1
app_env=
xvfb_pid=
openbox_pid=
app_pid=
run_number=0

# shellcheck disable=SC2317 # called by the cleanup
session_processes() {
    echo "$app_pid $openbox_pid $xvfb_pid"
}
# shellcheck source=tests/e2e/session_common.sh
. "$(dirname "$0")/session_common.sh"

# --- the X session ------------------------------------------------------------------------------

x_server_answers() {
    DISPLAY=$1 xprop -root >/dev/null 2>&1
}

start_xvfb() {
    number=90
    while [ $number -lt 140 ]; do
        if [ ! -e "/tmp/.X$number-lock" ] && [ ! -e "/tmp/.X11-unix/X$number" ]; then
            Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
            xvfb_pid=$!
            tries=0
            while [ $tries -lt 100 ] && kill -0 "$xvfb_pid" 2>/dev/null; do
                if x_server_answers ":$number"; then
                    # Another server may have taken the number first; then ours has gone.
                    if kill -0 "$xvfb_pid" 2>/dev/null; then
                        DISPLAY=":$number"
                        export DISPLAY
                        return 0
                    fi
                fi
                sleep 0.1
                tries=$((tries + 1))
            done
            kill "$xvfb_pid" 2>/dev/null
            wait "$xvfb_pid" 2>/dev/null
            xvfb_pid=
        fi
        number=$((number + 1))
    done
    return 1
}

# Openbox's stock configuration binds Alt+Space to its own window menu, which would hide the
# program's; this one binds no keys and leaves everything else at openbox's defaults.
start_openbox() {
    mkdir -p "$work/openbox/config" "$work/openbox/cache" "$work/openbox/data"
    cat >"$work/openbox/rc.xml" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <keyboard></keyboard>
</openbox_config>
EOF
    XDG_CONFIG_HOME="$work/openbox/config" XDG_CACHE_HOME="$work/openbox/cache" \
        XDG_DATA_HOME="$work/openbox/data" \
        openbox --sm-disable --config-file "$work/openbox/rc.xml" >"$work/openbox.log" 2>&1 &
    openbox_pid=$!
    tries=0
    while [ $tries -lt 100 ] && kill -0 "$openbox_pid" 2>/dev/null; do
        if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
            return 0
        fi
        sleep 0.1
        tries=$((tries + 1))
    done
    return 1
}

# --- one run of the program ---------------------------------------------------------------------

# A run that failed half-way may have left its program open.
end_leftover_app() {
    if [ -n "$app_pid" ]; then
        kill "$app_pid" 2>/dev/null
        wait "$app_pid" 2>/dev/null
        app_pid=
    fi
}

# launch_app <settings file contents> [VARIABLE=value]...: starts the program with fresh settings
# and runtime directories (no settings file when the contents are empty) and returns at once.
launch_app() {
    end_leftover_app
    run_number=$((run_number + 1))
    run_dir="$work/run$run_number"
    mkdir -p "$run_dir/config" "$run_dir/runtime"
    chmod 700 "$run_dir/runtime"
    settings="$run_dir/config/TorvaneApp/torvane.conf"
    if [ -n "$1" ]; then
        mkdir -p "$run_dir/config/TorvaneApp"
        printf '%s\n' "$1" >"$settings"
    fi
    shift
    # shellcheck disable=SC2086 # app_env: extra NAME=value words for the runs of start_app
    env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE -u QT_SCALE_FACTOR \
        -u QT_SCREEN_SCALE_FACTORS QT_QPA_PLATFORMTHEME= XDG_CONFIG_HOME="$run_dir/config" \
        XDG_RUNTIME_DIR="$run_dir/runtime" $app_env "$@" "$app" >"$run_dir/app.log" 2>&1 &
    app_pid=$!
}

# start_app [settings file contents]
# Starts the program with fresh settings and runtime directories, waits for its window and its
# keyboard focus, and reads the window's geometry into wid, client_x, client_y, client_w, client_h,
# frame_x, frame_y.
start_app() {
    launch_app "$1"
    wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Torvane$' 2>/dev/null | head -n 1)
    if [ -z "$wid" ]; then
        echo "the Torvane window did not appear; program output:"
        cat "$run_dir/app.log"
        return 1
    fi
    tries=0
    while [ "$(xdotool getactivewindow 2>/dev/null)" != "$wid" ]; do
        tries=$((tries + 1))
        if [ $tries -gt 100 ]; then
            echo "the Torvane window never got the focus"
            return 1
        fi
        sleep 0.1
    done
    # Let the first paint finish before anything is sent or grabbed.
    sleep 0.5
    read_geometry
}

xwininfo_field() {
    printf '%s\n' "$geometry" | sed -n "s/^ *$1: *//p"
}

read_geometry() {
    geometry=$(xwininfo -id "$wid")
    client_x=$(xwininfo_field 'Absolute upper-left X')
    client_y=$(xwininfo_field 'Absolute upper-left Y')
    client_w=$(xwininfo_field 'Width')
    client_h=$(xwininfo_field 'Height')
    # Relative to the parent, which under openbox is the frame.
    frame_x=$((client_x - $(xwininfo_field 'Relative upper-left X')))
    frame_y=$((client_y - $(xwininfo_field 'Relative upper-left Y')))
}

# These convert a position in dialog units to client pixels.
du_x() {
    echo $((($1 * client_w + dialog_w / 2) / dialog_w))
}

du_y() {
    echo $((($1 * client_h + dialog_h / 2) / dialog_h))
}

# click_control <x> <y> <width> <height>, all in dialog units: clicks the control's centre.
click_control() {
    xdotool mousemove --window "$wid" "$(du_x $(($1 + $3 / 2)))" "$(du_y $(($2 + $4 / 2)))" click 1
    sleep 0.3
}

# shellcheck disable=SC2046 # the template's four numbers
click_roll() { click_control $(template roll); }
# shellcheck disable=SC2046
click_close() { click_control $(template close); }
# shellcheck disable=SC2046
click_rolls_field() { click_control $(template rolls); }
# shellcheck disable=SC2046
click_bonus_field() { click_control $(template bonus); }

# replace_field_text <text>: the focused field's whole text becomes <text>.
replace_field_text() {
    xdotool key ctrl+a
    xdotool type --delay 50 "$1"
    sleep 0.3
}

keys() {
    xdotool key "$@"
    sleep 0.3
}

# wait_app_exit <seconds>: sets app_rc; a program still running after <seconds> is ended.
wait_app_exit() {
    rm -f "$run_dir/ended-by-watchdog"
    (
        tries=0
        while kill -0 "$app_pid" 2>/dev/null; do
            tries=$((tries + 1))
            if [ $tries -gt $(($1 * 10)) ]; then
                : >"$run_dir/ended-by-watchdog"
                kill "$app_pid"
                exit 0
            fi
            sleep 0.1
        done
    ) &
    watchdog_pid=$!
    wait "$app_pid"
    app_rc=$?
    app_pid=
    wait "$watchdog_pid"
    if [ -e "$run_dir/ended-by-watchdog" ]; then
        app_rc=timeout
    fi
}

# check_app_ended <what>: waits for the program to end and reports whether it ended well.
check_app_ended() {
    wait_app_exit 10
    if [ "$app_rc" = 0 ]; then
        return 0
    fi
    if [ "$app_rc" = timeout ]; then
        fail "$1: the program was still running 10 s after it was left"
    else
        fail "$1: the program exited with status $app_rc"
    fi
    sed 's/^/    /' "$run_dir/app.log"
    return 1
}

# setting <section> <key>: the value the program wrote, empty when absent.
setting() {
    [ -f "$settings" ] || return 0
    sed -n "/^\[$1\]/,/^\[/ s/^$2=//p" "$settings" | head -n 1
}

# check_settings <what> <section key value>...: every listed value must be in the settings file.
check_settings() {
    what=$1
    shift
    wrong=
    while [ $# -ge 3 ]; do
        actual=$(setting "$1" "$2")
        if [ "$actual" != "$3" ]; then
            wrong="$wrong [$1] $2=${actual:-<missing>} (expected $3);"
        fi
        shift 3
    done
    report "$what" "$wrong"
}

# --- screenshots and pixels ---------------------------------------------------------------------

screenshot() {
    if [ "$grab" = import ]; then
        import -window root "$1"
    else
        xwd -root -silent | convert xwd:- "$1"
    fi
}

# pixel <file> <x> <y>: prints the colour as r,g,b
pixel() {
    convert "$1" -crop "1x1+$2+$3" +repage -depth 8 txt:- |
        sed -n '2s/^[^(]*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p'
}

# check_cells <what> <screenshot> <row column r,g,b>...
# The grid takes over the template's results box inside a 1 pixel frame; its right
# 14 pixels belong to the scroll bar, ten columns share the rest and a row is one font height
# (8 vertical dialog units) high. Each cell is sampled left of its centred text.
check_cells() {
    what=$1
    shot=$2
    shift 2
    read -r box_x box_y box_w _ <<EOF
$(template results)
EOF
    grid_left=$(($(du_x "$box_x") + 1))
    grid_top=$(($(du_y "$box_y") + 1))
    grid_width=$(($(du_x $((box_x + box_w))) - $(du_x "$box_x") - 2 - 14))
    column_width=$((grid_width / 10))
    row_height=$(du_y 8)
    wrong=
    while [ $# -ge 3 ]; do
        x=$((client_x + grid_left + $2 * column_width + 3))
        y=$((client_y + grid_top + $1 * row_height + row_height / 2))
        actual=$(pixel "$shot" "$x" "$y")
        if [ "$actual" != "$3" ]; then
            wrong="$wrong cell ($1,$2) at $x,$y is RGB(${actual:-?}) (expected RGB($3));"
        fi
        shift 3
    done
    report "$what" "$wrong"
}

# Cuts the main window, frame included, out of a screenshot.
crop_window() {
    extents=$(xprop -id "$wid" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ' ')
    left=${extents%%,*}
    rest=${extents#*,}
    right=${rest%%,*}
    rest=${rest#*,}
    top=${rest%%,*}
    bottom=${rest#*,}
    convert "$1" -crop "$((client_w + left + right))x$((client_h + top + bottom))+$frame_x+$frame_y" \
        +repage "$2"
}

# --- the checks ---------------------------------------------------------------------------------

# check_defaults_but_bonus <what> <bonus>: the file holds <bonus> and every other default.
check_defaults_but_bonus() {
    check_settings "$1" \
        DieInfo Bonus "$2" DieInfo Number 1 DieInfo Type 9 DieInfo Roll 1 \
        DieInfo MaxHigh 0 DieInfo MaxLow 1000 DieInfo MinHigh 0 DieInfo MinLow 1 \
        Options Audio 1 Options Animation 1 Options OnTop 1 \
        Window X 100 Window Y 100
}

defaults_on_first_run() {
    start_app || { fail "first run: could not start"; return; }
    # The focus starts on Roll; Tab moves it to Close, Return presses it.
    keys Tab
    keys Return
    check_app_ended "first run left with Close" || return
    check_defaults_but_bonus "first run writes every default" 0
}

# bonus_typed_then_left <how to leave> <bonus expected in the file>
bonus_typed_then_left() {
    start_app "$(printf '[DieInfo]\nBonus=5')" || { fail "bonus typed, left with $1: could not start"; return; }
    click_bonus_field
    replace_field_text 9
    case $1 in
        Escape) keys Escape ;;
        Close) click_close ;;
    esac
    check_app_ended "bonus typed, left with $1" || return
    check_defaults_but_bonus "bonus typed, left with $1, stores Bonus=$2 and the defaults" "$2"
}

roll_shows_coloured_grid() {
    # Audio off keeps the run quiet wherever the test runs.
    start_app "$(printf '[Options]\nAudio=0')" || { fail "roll: could not start"; return; }
    screenshot "$work/before-roll.png"
    check_cells "the grid is plain white before the first roll" "$work/before-roll.png" \
        0 0 255,255,255 0 1 255,255,255 1 0 255,255,255 1 1 255,255,255
    click_rolls_field
    replace_field_text 12
    click_roll
    sleep 0.5
    screenshot "$work/after-roll.png"
    crop_window "$work/after-roll.png" "$work/last-run.png"
    # Twelve 20-sided rolls fill row 0 and two cells of row 1; the cell after the last stays white.
    check_cells "12 rolls of the 20-sided die colour the grid" "$work/after-roll.png" \
        0 0 255,255,255 0 1 208,240,240 1 0 224,224,224 1 1 200,216,216 1 2 255,255,255
    click_close
    check_app_ended "roll run left with Close" || return
    check_settings "the typed number of rolls is stored" DieInfo Roll 12 DieInfo Type 9
}

# placement <x> <y> <on top: 0 or 1>
placement() {
    start_app "$(printf '[Options]\nOnTop=%s\n[Window]\nX=%s\nY=%s' "$3" "$1" "$2")" ||
        { fail "placement at $1,$2 with OnTop=$3: could not start"; return; }
    if [ "$frame_x,$frame_y" = "$1,$2" ]; then
        pass "with OnTop=$3 the frame opens at $1,$2"
    else
        fail "with OnTop=$3 the frame opens at $frame_x,$frame_y (expected $1,$2)"
    fi
    state=$(xprop -id "$wid" _NET_WM_STATE)
    case $state in
        *_NET_WM_STATE_ABOVE*) above=1 ;;
        *) above=0 ;;
    esac
    if [ "$above" = "$3" ]; then
        pass "with OnTop=$3 the window is ${state#*=}"
    else
        fail "with OnTop=$3 the window state is: ${state#*=}"
    fi
    keys Escape
    check_app_ended "placement run left with Escape"
}

# options_toggle_audio <key that leaves Options: Return for OK, Escape for Cancel> <Audio expected>
options_toggle_audio() {
    start_app || { fail "options, audio toggled, left with $1: could not start"; return; }
    keys alt+space
    keys o
    options=$(timeout 10 xdotool search --sync --onlyvisible --name '^Options$' 2>/dev/null | head -n 1)
    if [ -z "$options" ]; then
        fail "Alt+Space then O did not open the Options dialog"
        keys Escape Escape
        check_app_ended "options run"
        return
    fi
    sleep 0.3
    keys alt+a
    keys "$1"
    tries=0
    while xdotool search --onlyvisible --name '^Options$' >/dev/null 2>&1; do
        tries=$((tries + 1))
        if [ $tries -gt 50 ]; then
            fail "the Options dialog did not close on $1"
            break
        fi
        sleep 0.1
    done
    click_close
    check_app_ended "options run left with Close" || return
    check_settings "Audio toggled in Options, left with $1, stores Audio=$2" \
        Options Audio "$2" Options OnTop 1 Options Animation 1
}

# --- the results leave the window: the clipboard and assistive technology -----------------------

# Copy Results from the window menu, read back from the clipboard as another program reads it.
copy_results_through_the_window_menu() {
    if ! command -v xclip >/dev/null 2>&1; then
        echo "SKIP: xclip is missing: Copy Results is not checked"
        return
    fi
    start_app "$(printf '[Options]\nAudio=0\n[DieInfo]\nRoll=12\nType=9')" ||
        { fail "copy results: could not start"; return; }
    # The focus starts on Roll; Space rolls twelve 20-sided dice in ten columns.
    keys space
    keys alt+space
    keys r
    copied=$(timeout 5 xclip -o -selection clipboard 2>/dev/null)
    shape=$(printf '%s\n' "$copied" | awk -F '\t' '
        { for (i = 1; i <= NF; i++) if ($i !~ /^[0-9]+$/ || $i < 1 || $i > 20) bad = 1
          printf "%d ", NF }
        END { if (bad) printf "bad" }')
    if [ "$shape" = "10 2 " ]; then
        pass "Copy Results puts two lines of 10 and 2 tab-separated totals on the clipboard"
    else
        fail "Copy Results put this on the clipboard (fields per line: $shape): $copied"
    fi
    keys Escape
    check_app_ended "copy results run left with Escape"
}

# A screen reader's view over AT-SPI, in a D-Bus session of its own.
results_reach_assistive_technology() {
    # Debian's pyatspi belongs to Debian's Python, which another one on the PATH may hide.
    atspi_python=
    for candidate in /usr/bin/python3 python3; do
        if "$candidate" -c 'import pyatspi' >/dev/null 2>&1; then
            atspi_python=$candidate
            break
        fi
    done
    if ! command -v dbus-run-session >/dev/null 2>&1 || [ -z "$atspi_python" ]; then
        echo "SKIP: dbus-run-session or pyatspi is missing: AT-SPI is not checked"
        return
    fi
    end_leftover_app
    run_number=$((run_number + 1))
    run_dir="$work/run$run_number"
    mkdir -p "$run_dir"
    env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE XDG_RUNTIME_DIR="$(bus_runtime)" \
        timeout 120 dbus-run-session -- "$atspi_python" "$(dirname "$0")/atspi_results.py" "$app" "$run_dir" \
        >"$run_dir/atspi.log" 2>&1
    atspi_rc=$?
    grep -E '^(PASS|FAIL): ' "$run_dir/atspi.log"
    if grep -q '^FAIL: ' "$run_dir/atspi.log"; then
        failures=1
    elif [ "$atspi_rc" != 0 ]; then
        fail "the AT-SPI checks ended with status $atspi_rc:"
        sed 's/^/    /' "$run_dir/atspi.log"
    fi
}

# --- the statistics window ----------------------------------------------------------------------

# The statistics window is read through the accessibility bus, as a screen reader reads it: a
# private session bus with an accessibility bus beside it, for the run that needs them.
stats_bus_pid=
stats_a11y_pid=
atspi_python=

find_atspi_python() {
    for python in /usr/bin/python3 python3; do
        if "$python" -c 'import pyatspi' >/dev/null 2>&1; then
            atspi_python=$python
            return 0
        fi
    done
    return 1
}

# The accessibility bus's socket lies in its launcher's runtime directory, named after DISPLAY:
# a shared directory would let another session on the same display number take it over.
bus_runtime() {
    mkdir -p "$work/bus-runtime"
    chmod 700 "$work/bus-runtime"
    echo "$work/bus-runtime"
}

start_accessibility_bus() {
    command -v dbus-daemon >/dev/null 2>&1 && command -v dbus-send >/dev/null 2>&1 &&
        [ -x /usr/libexec/at-spi-bus-launcher ] &&
        find_atspi_python || return 1
    runtime=$(bus_runtime)
    bus=$(XDG_RUNTIME_DIR="$runtime" dbus-daemon --session --fork --print-address=1 --print-pid=1) ||
        return 1
    DBUS_SESSION_BUS_ADDRESS=$(printf '%s\n' "$bus" | sed -n 1p)
    stats_bus_pid=$(printf '%s\n' "$bus" | sed -n 2p)
    export DBUS_SESSION_BUS_ADDRESS
    XDG_RUNTIME_DIR="$runtime" /usr/libexec/at-spi-bus-launcher --launch-immediately \
        >"$work/atspi.log" 2>&1 &
    stats_a11y_pid=$!
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON
    # A program that asks before the launcher owns its name would have the bus start a second one.
    tries=0
    while [ $tries -lt 200 ] && ! dbus-send --session --print-reply --dest=org.freedesktop.DBus \
        /org/freedesktop/DBus org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null |
        grep -q 'boolean true'; do
        sleep 0.1
        tries=$((tries + 1))
    done
}

stop_accessibility_bus() {
    unset QT_LINUX_ACCESSIBILITY_ALWAYS_ON DBUS_SESSION_BUS_ADDRESS
    for pid in $stats_a11y_pid $stats_bus_pid; do
        kill "$pid" 2>/dev/null
    done
    [ -n "$stats_a11y_pid" ] && wait "$stats_a11y_pid" 2>/dev/null
    stats_a11y_pid=
    stats_bus_pid=
}

# Prints the text of every label of the window "Torvane Statistics", one a line.
read_statistics_labels() {
    "$atspi_python" - <<'EOF_PY'
import pyatspi

def labels(node):
    if node.getRole() == pyatspi.ROLE_LABEL:
        yield node.name
    if node.getRole() == pyatspi.ROLE_TABLE:
        return
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            yield from labels(child)

for application in pyatspi.Registry.getDesktop(0):
    if application is None:
        continue
    for index in range(application.childCount):
        window = application.getChildAtIndex(index)
        if window is not None and window.name == "Torvane Statistics":
            for text in labels(window):
                print(text)
EOF_PY
}

# wait_for_window <title>: prints the id of the visible window with exactly that title.
wait_for_window() {
    timeout 10 xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1
}

statistics_window_shows_the_verdict() {
    accessible=1
    start_accessibility_bus || accessible=0
    start_app "$(printf '[Options]\nAudio=0\n[DieInfo]\nType=5\nNumber=3\nBonus=2\nRoll=100')" ||
        { fail "statistics: could not start"; stop_accessibility_bus; return; }
    click_roll
    # The window menu from a right-click on the dialog's background, then its item.
    xdotool mousemove --window "$wid" "$(du_x 3)" "$(du_y 141)" click 3
    sleep 0.5
    keys s
    stats=$(wait_for_window 'Torvane Statistics')
    if [ -z "$stats" ]; then
        fail "the window menu's Statistics... did not open the Torvane Statistics window"
        stop_accessibility_bus
        keys Escape
        check_app_ended "statistics run"
        return
    fi
    pass "the window menu's Statistics... opens the Torvane Statistics window"
    sleep 0.5
    screenshot "$work/statistics.png"

    owner=$(xprop -id "$stats" WM_TRANSIENT_FOR | sed -n 's/.*window id # *//p')
    if [ "$((owner))" = "$((wid))" ]; then
        pass "the statistics window belongs to the dialog, which keeps it above itself"
    else
        fail "the statistics window is transient for ${owner:-nothing}, not the dialog ($wid)"
    fi
    stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //' | tr ',' '\n' |
        while read -r window; do echo $((window)); done)
    dialog_place=$(printf '%s\n' "$stacking" | grep -n "^$((wid))\$" | cut -d: -f1)
    stats_place=$(printf '%s\n' "$stacking" | grep -n "^$((stats))\$" | cut -d: -f1)
    if [ -n "$dialog_place" ] && [ -n "$stats_place" ] && [ "$stats_place" -gt "$dialog_place" ]; then
        pass "the statistics window is stacked above the always-on-top dialog"
    else
        fail "stacking order: dialog ${dialog_place:-?}, statistics ${stats_place:-?}"
    fi

    if [ "$accessible" = 1 ]; then
        labels=$(read_statistics_labels 2>>"$work/atspi.log")
        printf '%s\n' "$labels" >"$work/statistics-labels.txt"
        wrong=
        printf '%s\n' "$labels" | grep -qx '100 × 3d6+2' || wrong="$wrong no '100 × 3d6+2';"
        printf '%s\n' "$labels" |
            grep -Eqx '(Consistent with|Unusual for) fair dice \(p (=|<) [0-9.]+\)' ||
            wrong="$wrong no verdict;"
        printf '%s\n' "$labels" | grep -Eqx 'torvane-roll --state 0x[0-9A-F]{8} -n 100 3d6\+2' ||
            wrong="$wrong no command;"
        report "a screen reader finds the press, the verdict and the command" "$wrong"
    else
        echo "SKIP: no accessibility bus or pyatspi; the verdict is not read back"
    fi

    keys Escape
    tries=0
    while xdotool search --onlyvisible --name '^Torvane Statistics$' >/dev/null 2>&1; do
        tries=$((tries + 1))
        if [ $tries -gt 50 ]; then
            fail "Escape did not close the statistics window"
            break
        fi
        sleep 0.1
    done
    click_close
    check_app_ended "statistics run left with Close" || { stop_accessibility_bus; return; }
    stop_accessibility_bus
    stats_x=$(setting Statistics X)
    stats_y=$(setting Statistics Y)
    case "$stats_x,$stats_y" in
        *[!0-9,-]* | ,* | *,) fail "the statistics window's place is not stored: X=$stats_x Y=$stats_y" ;;
        *) pass "the statistics window's place is stored under [Statistics]: $stats_x,$stats_y" ;;
    esac
    check_settings "the statistics window leaves the dialog's settings alone" \
        DieInfo Bonus 2 DieInfo Number 3 DieInfo Type 5 DieInfo Roll 100 \
        DieInfo MaxHigh 0 DieInfo MaxLow 1000 DieInfo MinHigh 0 DieInfo MinLow 1 \
        Options Audio 0 Options Animation 1 Options OnTop 1 Window X 100 Window Y 100
}

# The window opens where it was last closed; the Menu key opens the window menu too.
statistics_window_reopens_in_its_place() {
    start_app "$(printf '[Options]\nAudio=0\n[Statistics]\nX=420\nY=200')" ||
        { fail "statistics place: could not start"; return; }
    keys Menu
    keys s
    stats=$(wait_for_window 'Torvane Statistics')
    if [ -z "$stats" ]; then
        fail "the Menu key then S did not open the statistics window"
    else
        sleep 0.5
        geometry=$(xwininfo -id "$stats")
        at="$(($(xwininfo_field 'Absolute upper-left X') - $(xwininfo_field 'Relative upper-left X'))),$(($(xwininfo_field 'Absolute upper-left Y') - $(xwininfo_field 'Relative upper-left Y')))"
        if [ "$at" = "420,200" ]; then
            pass "the statistics window reopens where it was closed"
        else
            fail "the statistics window opened at $at (expected 420,200)"
        fi
        keys Escape
    fi
    read_geometry
    click_close
    check_app_ended "statistics place run left with Close"
}

# --- windows that fit the screen, the keyboard and the screen reader ---------------------------

# window_frame <window id>: sets frame_left, frame_top, frame_width, frame_height: the window with
# the frame openbox put around it.
window_frame() {
    geometry=$(xwininfo -id "$1")
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ' ')
    frame_left=$(($(xwininfo_field 'Absolute upper-left X') - $(xwininfo_field 'Relative upper-left X')))
    frame_top=$(($(xwininfo_field 'Absolute upper-left Y') - $(xwininfo_field 'Relative upper-left Y')))
    left=${extents%%,*}
    rest=${extents#*,}
    right=${rest%%,*}
    rest=${rest#*,}
    top=${rest%%,*}
    bottom=${rest#*,}
    frame_width=$(($(xwininfo_field 'Width') + ${left:-0} + ${right:-0}))
    frame_height=$(($(xwininfo_field 'Height') + ${top:-0} + ${bottom:-0}))
}

# statistics_window_fits_while_presses_grow <scale factor>: ten presses, each of more dice than
# the last, with the statistics window open: its frame stays on the 1280 x 1024 screen and its
# size stays what it was given when it opened.
statistics_window_fits_while_presses_grow() {
    app_env="QT_SCALE_FACTOR=$1"
    start_app "$(printf '[Options]\nAudio=0\n[DieInfo]\nType=9\nRoll=100')"
    started=$?
    app_env=
    [ "$started" -eq 0 ] || { fail "statistics at scale $1: could not start"; return; }
    keys Menu
    keys s
    stats=$(wait_for_window 'Torvane Statistics')
    if [ -z "$stats" ]; then
        fail "statistics at scale $1: the Menu key then S did not open the statistics window"
        keys Escape Escape
        check_app_ended "statistics at scale $1"
        return
    fi
    sleep 0.5
    first_size=
    wrong=
    for dice in 1 2 5 10 20 50 100 200 500 1000; do
        # By keyboard in the dialog: the statistics window may cover part of it at this scale.
        xdotool windowactivate --sync "$wid" 2>/dev/null
        keys alt+d
        replace_field_text "$dice"
        keys alt+r
        window_frame "$stats"
        size="${frame_width}x$frame_height"
        [ -n "$first_size" ] || first_size=$size
        if [ "$frame_left" -lt 0 ] || [ "$frame_top" -lt 0 ] ||
            [ $((frame_left + frame_width)) -gt 1280 ] || [ $((frame_top + frame_height)) -gt 1024 ]; then
            wrong="$wrong after ${dice}d20 the frame is $size at $frame_left,$frame_top;"
        fi
        if [ "$size" != "$first_size" ]; then
            wrong="$wrong after ${dice}d20 the frame is $size (it opened at $first_size);"
        fi
    done
    screenshot "$work/statistics-scale-$1.png"
    report "at scale $1 the statistics window stays on the screen at $first_size over ten presses of growing totals" "$wrong"
    keys Escape
    check_app_ended "statistics at scale $1 left with Escape"
}

# focus_frame_contrast <screenshot before> <screenshot after>: prints the changed pixels of the
# grid's box and the least contrast (WCAG) between a changed pixel and what it was before.
focus_frame_contrast() {
    box_x=$((client_x + $(du_x 119)))
    box_y=$((client_y + $(du_y 17)))
    box="$(($(du_x 324) - $(du_x 119)))x$(($(du_y 78) - $(du_y 17)))+$box_x+$box_y"
    convert "$1" -crop "$box" +repage -depth 8 "rgb:$work/grid-before.rgb"
    convert "$2" -crop "$box" +repage -depth 8 "rgb:$work/grid-after.rgb"
    /usr/bin/python3 - "$work/grid-before.rgb" "$work/grid-after.rgb" <<'EOF_PY'
import sys

def luminance(rgb):
    def linear(channel):
        channel /= 255.0
        return channel / 12.92 if channel <= 0.03928 else ((channel + 0.055) / 1.055) ** 2.4
    r, g, b = rgb
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b)

before = open(sys.argv[1], "rb").read()
after = open(sys.argv[2], "rb").read()
changed = 0
least = 21.0
for offset in range(0, min(len(before), len(after)) - 2, 3):
    old = tuple(before[offset:offset + 3])
    new = tuple(after[offset:offset + 3])
    if old != new:
        changed += 1
        lighter, darker = sorted((luminance(old), luminance(new)), reverse=True)
        least = min(least, (lighter + 0.05) / (darker + 0.05))
print(changed, "%.2f" % least)
EOF_PY
}

# atspi_focus <arguments>: what a screen reader is told (tests/e2e/atspi_focus.py).
atspi_focus() {
    "$atspi_python" "$(dirname "$0")/atspi_focus.py" "$@" 2>>"$work/atspi.log"
}

# The window menu, a refused keystroke, the grid's focus frame and a Tab walk through the
# statistics window, as a keyboard and screen reader user meets them.
keyboard_and_screen_reader() {
    if ! start_accessibility_bus; then
        echo "SKIP: no accessibility bus or pyatspi: the keyboard and screen reader are not checked"
        return
    fi
    start_app "$(printf '[Options]\nAudio=0\n[DieInfo]\nType=5\nNumber=3\nRoll=100')" ||
        { fail "keyboard and screen reader: could not start"; stop_accessibility_bus; return; }

    keys shift+F10
    item=$(atspi_focus menu-item)
    if [ "$item" = "$(printf 'menu item\tMove')" ]; then
        pass "Shift+F10 opens the window menu with its first item, Move, focused for a screen reader"
    else
        fail "after Shift+F10 the focused menu item is: ${item:-none}"
    fi
    keys Escape

    click_bonus_field
    replace_field_text 3
    keys minus
    tips=$(atspi_focus tips)
    expected_tip="Only digits can be typed here. Use the down arrow or Down for a negative bonus."
    if [ "$tips" = "$(printf 'tool tip\t%s' "$expected_tip")" ]; then
        pass "a refused \"-\" in Roll Bonus shows the tip \"$expected_tip\""
    else
        fail "after \"-\" in Roll Bonus the tips on show are: ${tips:-none}"
    fi

    keys alt+r
    click_bonus_field
    sleep 0.5
    screenshot "$work/grid-unfocused.png"
    # After Roll Bonus comes the grid.
    keys Tab
    sleep 0.3
    screenshot "$work/grid-focused.png"
    measured=$(focus_frame_contrast "$work/grid-unfocused.png" "$work/grid-focused.png")
    changed=${measured%% *}
    least=${measured#* }
    if [ "${changed:-0}" -gt 0 ] && awk -v least="$least" 'BEGIN { exit !(least >= 3) }'; then
        pass "the grid's focus frame ($changed pixels) stands out at least $least:1 from what it covers"
    else
        fail "the grid's focus frame: ${changed:-no} changed pixels, least contrast ${least:-?}:1 (at least 3:1 needed)"
    fi

    keys Menu
    keys s
    stats=$(wait_for_window 'Torvane Statistics')
    if [ -z "$stats" ]; then
        fail "the Menu key then S did not open the statistics window"
    else
        sleep 0.5
        walk=
        presses=0
        while [ $presses -lt 30 ]; do
            walk="$walk$(atspi_focus focused 'Torvane Statistics')
"
            keys Tab
            presses=$((presses + 1))
        done
        printf '%s' "$walk" >"$work/statistics-tab-walk.txt"
        wrong=
        printf '%s' "$walk" | grep -q "^label	Consistent with fair dice\|^label	Unusual for fair dice" ||
            wrong="$wrong the verdict;"
        printf '%s' "$walk" | grep -Eq '^label	torvane-roll --state 0x[0-9A-F]{8} -n 100 3d6\+3$' ||
            wrong="$wrong the repeat command;"
        for button in 'Copy Command' 'Save Totals...' 'Save Chart...' 'Close'; do
            printf '%s' "$walk" | grep -qx "push button	$button" || wrong="$wrong $button;"
        done
        report "Tab reaches the verdict, the repeat command, Copy Command, both saves and Close in the statistics window" "${wrong:+ never reached:$wrong}"
        keys Escape
    fi

    click_close
    check_app_ended "keyboard and screen reader run left with Close" || { stop_accessibility_bus; return; }
    stop_accessibility_bus
    check_settings "the refused \"-\" left Roll Bonus as it was" DieInfo Bonus 3
}

# --- the user's language and the desktop entry ----------------------------------------------------

# german_desktop: started as a German session starts it, the window menu and Options speak
# German, and the window's class is the one the desktop entry names (StartupWMClass), so docks
# show the program's own icon for it.
german_desktop() {
    saved_lang=${LANG-}
    LANG=de_DE.UTF-8 LANGUAGE='' LC_ALL='' LC_MESSAGES=''
    export LANG LANGUAGE LC_ALL LC_MESSAGES
    start_app
    started=$?
    LANG=$saved_lang
    [ "$started" -eq 0 ] || { fail "German desktop: could not start"; return; }

    entry="$(dirname "$0")/../../resources/desktop/io.github.torvane.Torvane.desktop"
    wm_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
    if [ -n "$wm_class" ] && xprop -id "$wid" WM_CLASS | grep -q "\"$wm_class\""; then
        pass "the window's class is the desktop entry's StartupWMClass ($wm_class)"
    else
        fail "WM_CLASS ($(xprop -id "$wid" WM_CLASS)) lacks StartupWMClass '$wm_class'"
    fi

    keys alt+space
    keys o
    options=$(timeout 10 xdotool search --sync --onlyvisible --name '^Optionen$' 2>/dev/null | head -n 1)
    if [ -n "$options" ]; then
        pass "German desktop: Alt+Space then O opens \"Optionen\""
    else
        fail "German desktop: Alt+Space then O did not open a window named \"Optionen\""
    fi
    keys Escape
    keys Escape
    check_app_ended "German desktop run left with Escape"
}

if ! start_xvfb; then
    echo "FAIL: could not start Xvfb on any display from :90 to :139"
    cat "$work/xvfb.log"
    exit 1
fi
if ! start_openbox; then
    echo "FAIL: openbox did not start on $DISPLAY"
    cat "$work/openbox.log"
    exit 1
fi
echo "X session on $DISPLAY"

defaults_on_first_run
bonus_typed_then_left Escape 5
bonus_typed_then_left Close 9
roll_shows_coloured_grid
placement 200 150 1
placement 300 250 0
options_toggle_audio Return 0
options_toggle_audio Escape 1
copy_results_through_the_window_menu
results_reach_assistive_technology
statistics_window_shows_the_verdict
statistics_window_reopens_in_its_place
statistics_window_fits_while_presses_grow 1
statistics_window_fits_while_presses_grow 2
keyboard_and_screen_reader

# --- settings and start-up: positions off screen, a screen Qt cannot draw on ------------------

# stored_position_opens_in_view <x> <y> <expected frame x or "moved"> <frame y> <what>
# The screen is 1280 x 1024. A window wholly on it opens exactly at its position. One partly or
# wholly off it is moved the least that shows it whole: the title bar and the window's contents
# on the screen, no more than a frame's width (10 pixels here) from the edge it was beyond.
# Close then stores where the window is.
stored_position_opens_in_view() {
    start_app "$(printf '[Options]\nOnTop=0\n[Window]\nX=%s\nY=%s' "$1" "$2")" ||
        { fail "$5: could not start"; return; }
    if [ "$3" != moved ]; then
        if [ "$frame_x,$frame_y" = "$3,$4" ]; then
            pass "$5: the frame opens exactly at $frame_x,$frame_y"
        else
            fail "$5: the frame opens at $frame_x,$frame_y (expected $3,$4)"
        fi
    else
        right_gap=$((1280 - client_x - client_w))
        bottom_gap=$((1024 - client_y - client_h))
        if [ "$frame_x" -ge 0 ] && [ "$frame_y" -ge 0 ] && [ "$right_gap" -ge 0 ] &&
            [ "$bottom_gap" -ge 0 ] && { [ "$1" -lt 1280 ] || [ "$right_gap" -le 10 ]; } &&
            { [ "$2" -lt 1024 ] || [ "$bottom_gap" -le 10 ]; }; then
            pass "$5: the window opens in view, its frame at $frame_x,$frame_y"
        else
            fail "$5: the frame opens at $frame_x,$frame_y, the contents ${client_w}x$client_h at $client_x,$client_y"
        fi
    fi
    click_close
    check_app_ended "$5, left with Close" || return
    check_settings "$5: Close stores where the window was" Window X "$frame_x" Window Y "$frame_y"
}

# On an 8-bit PseudoColor screen Qt's painting crashes; the program says so and exits with 1.
eight_bit_screen_refused() {
    number=140
    while [ $number -lt 190 ] && { [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ]; }; do
        number=$((number + 1))
    done
    Xvfb ":$number" -screen 0 640x480x8 -nolisten tcp >"$work/xvfb8.log" 2>&1 &
    xvfb8_pid=$!
    tries=0
    while [ $tries -lt 100 ] && ! x_server_answers ":$number"; do
        sleep 0.1
        tries=$((tries + 1))
    done
    mkdir -p "$work/eight-bit/config"
    DISPLAY=":$number" XDG_CONFIG_HOME="$work/eight-bit/config" timeout 20 \
        env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY "$app" >"$work/eight-bit/app.log" 2>&1
    rc=$?
    kill "$xvfb8_pid" 2>/dev/null
    wait "$xvfb8_pid" 2>/dev/null
    if [ "$rc" = 1 ] && grep -q "cannot draw on the display :$number: its screen has 8-bit colour" \
        "$work/eight-bit/app.log"; then
        pass "an 8-bit screen is refused with a message and exit status 1"
    else
        fail "on an 8-bit screen the program exited with $rc:"
        sed 's/^/    /' "$work/eight-bit/app.log"
    fi
    if [ -e "$work/eight-bit/config/TorvaneApp/torvane.conf" ]; then
        fail "the refused start wrote settings"
    fi
}

# With the configuration home a regular file nothing can be saved: leaving says so in a message
# box captioned with the program's name, and the program then ends as usual.
failed_save_reported() {
    end_leftover_app
    run_dir="$work/failed-save"
    mkdir -p "$run_dir/runtime"
    chmod 700 "$run_dir/runtime"
    printf 'not a directory\n' >"$run_dir/config"
    env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE QT_QPA_PLATFORMTHEME= \
        XDG_CONFIG_HOME="$run_dir/config" XDG_RUNTIME_DIR="$run_dir/runtime" \
        "$app" >"$run_dir/app.log" 2>&1 &
    app_pid=$!
    wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Torvane$' 2>/dev/null | head -n 1)
    if [ -z "$wid" ]; then
        fail "failed save: the Torvane window did not appear"
        return
    fi
    sleep 0.5
    xdotool windowactivate --sync "$wid" 2>/dev/null
    keys Escape
    box=$(timeout 10 xdotool search --sync --onlyvisible --name '^torvane$' 2>/dev/null | head -n 1)
    if [ -n "$box" ]; then
        pass "failed save: a message box captioned with the program's name appears on leaving"
        xdotool windowactivate --sync "$box" 2>/dev/null
        keys Return
    else
        fail "failed save: no message box appeared on leaving"
    fi
    check_app_ended "failed save, message answered" || return
    if [ "$(cat "$run_dir/config")" = "not a directory" ]; then
        pass "failed save: the file in the way is unchanged"
    else
        fail "failed save: the file in the way was changed"
    fi
}

# The dice tray through the accessibility bus: type, Enter, read the entry, run its command.
dice_tray_reaches_assistive_technology() {
    if ! command -v dbus-run-session >/dev/null 2>&1 || ! find_atspi_python; then
        echo "SKIP: dbus-run-session or pyatspi is missing: the dice tray is not checked"
        return
    fi
    end_leftover_app
    run_number=$((run_number + 1))
    run_dir="$work/run$run_number"
    mkdir -p "$run_dir"
    env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE XDG_RUNTIME_DIR="$(bus_runtime)" \
        timeout 120 dbus-run-session -- "$atspi_python" "$(dirname "$0")/atspi_tray.py" "$app" \
        "$(dirname "$app")/torvane-roll" "$run_dir" >"$run_dir/atspi-tray.log" 2>&1
    tray_rc=$?
    grep -E '^(PASS|FAIL): ' "$run_dir/atspi-tray.log"
    if grep -q '^FAIL: ' "$run_dir/atspi-tray.log"; then
        failures=1
    elif [ "$tray_rc" != 0 ]; then
        fail "the dice tray's AT-SPI checks ended with status $tray_rc:"
        sed 's/^/    /' "$run_dir/atspi-tray.log"
    fi
}

# exact_window <name> <seconds>: prints the id of a visible window whose name is exactly <name>,
# waiting up to <seconds>; xdotool's own search ignores case, and the program's message boxes
# are captioned "torvane" beside its "Torvane" dialog.
exact_window() {
    tries=0
    while [ $tries -le $(($2 * 10)) ]; do
        for found in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
            if [ "$(xdotool getwindowname "$found" 2>/dev/null)" = "$1" ]; then
                echo "$found"
                return 0
            fi
        done
        sleep 0.1
        tries=$((tries + 1))
    done
    return 1
}

# At scale factor 2 the dialog is wider than the 1280-pixel screen: it opens with its top-left
# corner and title bar on the screen, and wholly within the screen's height.
placement_at_scale_two() {
    launch_app "$(printf '[Options]\nOnTop=0\n[Window]\nX=100\nY=100')" QT_SCALE_FACTOR=2
    if ! wid=$(exact_window Torvane 20); then
        fail "scale factor 2: the dialog did not appear"
        return
    fi
    sleep 0.5
    read_geometry
    if [ "$frame_x" = 0 ] && [ "$frame_y" -ge 0 ] && [ $((client_y + client_h)) -le 1024 ]; then
        pass "scale factor 2: the ${client_w}-pixel dialog opens at the screen's left edge, its frame at $frame_x,$frame_y"
    else
        fail "scale factor 2: the ${client_w}x$client_h dialog's frame opens at $frame_x,$frame_y"
    fi
    # The statistics window, from the window menu: its top-left corner and title bar on the
    # screen too, and all of it where it fits.
    xdotool windowactivate --sync "$wid" 2>/dev/null
    keys alt+space
    keys s
    if wid=$(exact_window 'Torvane Statistics' 10); then
        sleep 0.5
        read_geometry
        right=$((client_x + client_w))
        if [ "$frame_x" -ge 0 ] && [ "$frame_y" -ge 0 ] && [ "$client_y" -lt 1024 ] &&
            { [ "$right" -le 1280 ] || [ "$client_w" -gt 1280 ]; }; then
            pass "scale factor 2: the statistics window's frame opens at $frame_x,$frame_y, its title bar on the screen"
        else
            fail "scale factor 2: the ${client_w}x$client_h statistics window's frame opens at $frame_x,$frame_y"
        fi
        keys Escape
    else
        fail "scale factor 2: the window menu's Statistics... opened no window"
    fi
    keys Escape
    check_app_ended "scale factor 2, left with Escape"
}

# A stored die type of None with a field that fails the check: the "None" handler's exchange
# shows its message box while the dialog starts, before the window is placed. The frame's
# top-left corner still goes to the stored position, and Close stores it unchanged, start after
# start.
placement_after_message_at_start() {
    stored="$(printf '[DieInfo]\nType=0\nBonus=5000\n[Options]\nOnTop=0\n[Window]\nX=300\nY=300')"
    for start in first second; do
        launch_app "$stored"
        if ! box=$(exact_window torvane 20); then
            fail "message at start ($start start): no message box appeared"
            return
        fi
        sleep 0.5
        if exact_window Torvane 0 >/dev/null; then
            fail "message at start ($start start): the dialog was shown before its message"
        fi
        xdotool windowactivate --sync "$box" 2>/dev/null
        keys Return
        if ! wid=$(exact_window Torvane 20); then
            fail "message at start ($start start): the dialog did not appear"
            return
        fi
        sleep 0.5
        read_geometry
        if [ "$frame_x,$frame_y" = "300,300" ]; then
            pass "message at start ($start start): the frame opens at 300,300"
        else
            fail "message at start ($start start): the frame opens at $frame_x,$frame_y (expected 300,300)"
        fi
        # Close stores the position, then its exchange fails on the bonus; Escape leaves.
        xdotool windowactivate --sync "$wid" 2>/dev/null
        click_close
        if box=$(exact_window torvane 10); then
            xdotool windowactivate --sync "$box" 2>/dev/null
            keys Return
        else
            fail "message at start ($start start): Close showed no message for the bonus"
        fi
        keys Escape
        check_app_ended "message at start ($start start)" || return
        check_settings "message at start ($start start): Close stores the position it was given" \
            Window X 300 Window Y 300
        stored=$(cat "$settings")
    done
}

settings_and_start_up_checks() {
    stored_position_opens_in_view 500 500 500 500 "position on the screen"
    stored_position_opens_in_view -300 400 0 400 "partly off the left edge"
    stored_position_opens_in_view 5000 -3000 moved - "position off every screen"
    stored_position_opens_in_view 200 1030 moved - "position below the screen"
    placement_after_message_at_start
    placement_at_scale_two
    failed_save_reported
    eight_bit_screen_refused
}

settings_and_start_up_checks
german_desktop
dice_tray_reaches_assistive_technology

exit $failures
