#!/bin/sh
# SPDX-License-Identifier: MIT
# End-to-end test of torvane in a real Wayland session: weston's headless back end with Xwayland,
# the program's windows pressed over AT-SPI, its platform read from the libraries it mapped, its
# window from Xwayland and its settings from the file it writes.
#
# Usage: wayland_session.sh <path to torvane> [<path to tst_NativeWayland>]
# Exit status: 0 all checks passed, 1 a check failed or a tool other than weston is missing,
# 77 weston is missing (skipped). With E2E_KEEP=1 the working directory is kept.

app=$1
native_test=$2
if [ -z "$app" ] || [ ! -x "$app" ]; then
    echo "usage: $0 <path to torvane executable>" >&2
    exit 2
fi
if ! command -v weston >/dev/null 2>&1; then
    echo "SKIP: weston is not installed"
    exit 77
fi
here=$(cd "$(dirname "$0")" && pwd)
python=/usr/bin/python3
missing=
for tool in Xwayland xdotool xwininfo xmessage dbus-daemon timeout mktemp; do
    command -v "$tool" >/dev/null 2>&1 || missing="$missing $tool"
done
"$python" -c 'import pyatspi' >/dev/null 2>&1 || missing="$missing python3-pyatspi"
"$python" -c 'import ctypes; ctypes.cdll.LoadLibrary("libX11.so.6"); ctypes.cdll.LoadLibrary("libXtst.so.6")' \
    >/dev/null 2>&1 || missing="$missing libx11-6 libxtst6"
if [ -n "$missing" ]; then
    echo "FAIL: missing tools:$missing"
    exit 1
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/torvane-wayland.XXXXXX") || exit 1
runtime="$work/runtime"
mkdir -p "$runtime"
chmod 700 "$runtime"
socket="wl-torvane-$$"
weston_pid=
bus_pid=
app_pid=
spy_pid=
run_number=0

# shellcheck disable=SC2317 # called by the cleanup
session_processes() {
    echo "$spy_pid $app_pid $weston_pid $bus_pid"
}
# shellcheck source=tests/e2e/session_common.sh
. "$here/session_common.sh"

# --- the session --------------------------------------------------------------------------------

start_weston() {
    XDG_RUNTIME_DIR="$runtime" weston --backend=headless-backend.so --use-pixman \
        --socket="$socket" --xwayland --idle-time=0 --width=1280 --height=1024 --no-config \
        --log="$work/weston.log" >"$work/weston.out" 2>&1 &
    weston_pid=$!
    tries=0
    while [ $tries -lt 100 ] && kill -0 "$weston_pid" 2>/dev/null; do
        x_display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' \
            "$work/weston.log" 2>/dev/null | head -n 1)
        if [ -n "$x_display" ] && [ -S "$runtime/$socket" ] &&
            DISPLAY="$x_display" xwininfo -root -tree 2>/dev/null | grep -q '"Weston WM"'; then
            # Weston's window manager leaves the session's first window where X put it,
            # whatever it asked for; that window is not the program's.
            DISPLAY="$x_display" timeout 10 xmessage -geometry +100+100 -timeout 1 ready \
                >/dev/null 2>&1
            return 0
        fi
        sleep 0.1
        tries=$((tries + 1))
    done
    return 1
}

# A private session bus; the accessibility bus is started on it when first asked for.
start_bus() {
    bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1) || return 1
    DBUS_SESSION_BUS_ADDRESS=$(printf '%s\n' "$bus" | sed -n 1p)
    bus_pid=$(printf '%s\n' "$bus" | sed -n 2p)
    export DBUS_SESSION_BUS_ADDRESS
}

# --- one run of the program ---------------------------------------------------------------------

# start_app <settings file contents> <VARIABLE=value>...: starts the program with fresh settings
# and nothing of the test's own display environment but what is listed.
start_app() {
    run_number=$((run_number + 1))
    run_dir="$work/run$run_number"
    settings="$run_dir/config/TorvaneApp/torvane.conf"
    mkdir -p "$run_dir/config/TorvaneApp"
    printf '%s\n' "$1" >"$settings"
    cp "$settings" "$run_dir/before.conf"
    shift
    env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE -u QT_SCALE_FACTOR \
        QT_QPA_PLATFORMTHEME= QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 XDG_RUNTIME_DIR="$runtime" \
        XDG_CONFIG_HOME="$run_dir/config" "$@" "$app" >"$run_dir/app.log" 2>&1 &
    app_pid=$!
}

# The platform plugin the running program loaded: xcb, wayland or none.
app_platform() {
    maps=$(cat "/proc/$app_pid/maps" 2>/dev/null)
    case $maps in
        *libqwayland*) echo wayland ;;
        *libqxcb*) echo xcb ;;
        *) echo none ;;
    esac
}

# press_close <what>: presses the dialog's Close over AT-SPI and waits for the program to end.
press_close() {
    if ! "$python" "$here/atspi_press.py" "$app_pid" Torvane Close; then
        fail "$1: Close could not be pressed"
        kill "$app_pid" 2>/dev/null
    fi
    tries=0
    while kill -0 "$app_pid" 2>/dev/null && [ $tries -lt 100 ]; do
        sleep 0.1
        tries=$((tries + 1))
    done
    if kill -0 "$app_pid" 2>/dev/null; then
        fail "$1: the program was still running 10 s after Close"
        kill "$app_pid" 2>/dev/null
    fi
    wait "$app_pid"
    app_rc=$?
    app_pid=
    if [ "$app_rc" = 0 ]; then
        pass "$1: Close ends the program with status 0"
    else
        fail "$1: the program exited with status $app_rc:"
        sed 's/^/    /' "$run_dir/app.log"
    fi
}

# The lines of the [Window] section that hold its X and Y, as they are in the file.
window_lines() {
    sed -n '/^\[Window\]/,/^\[/p' "$1" | grep -E '^[[:space:]]*[XY][[:space:]]*='
}

# --- the checks ---------------------------------------------------------------------------------

# Nobody chose a platform and there is an X display: the program runs on Xwayland, where its
# stored position and on-top hold, and Close stores where the window is.
default_run_prefers_xwayland() {
    # Weston's window manager clears _NET_WM_STATE_ABOVE on mapping; the request is recorded as
    # the program sends it.
    DISPLAY="$x_display" "$python" "$here/x_state_spy.py" 30 >"$work/states.txt" \
        2>"$work/spy.log" &
    spy_pid=$!
    tries=0
    while ! grep -q '^recording$' "$work/spy.log" 2>/dev/null && [ $tries -lt 50 ]; do
        sleep 0.1
        tries=$((tries + 1))
    done
    start_app "$(printf '[Options]\nOnTop=1\n[Window]\nX=300\nY=200')" \
        WAYLAND_DISPLAY="$socket" DISPLAY="$x_display" XDG_SESSION_TYPE=wayland
    wid=$(DISPLAY="$x_display" timeout 20 xdotool search --sync --onlyvisible --name '^Torvane$' \
        2>/dev/null | head -n 1)
    # Let the window manager finish placing it.
    sleep 1
    platform=$(app_platform)
    if [ "$platform" = xcb ]; then
        pass "in a Wayland session with DISPLAY set the program runs on Xwayland"
    else
        fail "in a Wayland session with DISPLAY set the program's platform is $platform"
    fi
    if [ -n "$wid" ]; then
        geometry=$(DISPLAY="$x_display" xwininfo -id "$wid")
        client_x=$(printf '%s\n' "$geometry" | sed -n 's/^ *Absolute upper-left X: *//p')
        client_y=$(printf '%s\n' "$geometry" | sed -n 's/^ *Absolute upper-left Y: *//p')
        # The frame's top-left is at 300,200; weston's title bar and border lie between.
        if [ "$client_x" -ge 300 ] && [ "$client_x" -le 320 ] && [ "$client_y" -ge 200 ] &&
            [ "$client_y" -le 240 ]; then
            pass "on Xwayland the window opens at its stored position (contents at $client_x,$client_y)"
        else
            fail "on Xwayland the window's contents are at $client_x,$client_y (frame stored at 300,200)"
        fi
        if grep -q "^$wid .*_NET_WM_STATE_ABOVE" "$work/states.txt"; then
            pass "on Xwayland the window asks to stay on top (_NET_WM_STATE_ABOVE)"
        else
            fail "on Xwayland the window never asked to stay on top; states written:"
            sed 's/^/    /' "$work/states.txt" "$work/spy.log"
        fi
    else
        fail "on Xwayland no Torvane window appeared"
    fi
    kill "$spy_pid" 2>/dev/null
    wait "$spy_pid" 2>/dev/null
    press_close "Xwayland run"
    x=$(sed -n '/^\[Window\]/,/^\[/ s/^X=//p' "$settings")
    y=$(sed -n '/^\[Window\]/,/^\[/ s/^Y=//p' "$settings")
    if [ "$x,$y" = "300,200" ]; then
        pass "on Xwayland Close stores the position the window was given (300,200)"
    else
        fail "on Xwayland Close stored X=$x, Y=$y (expected 300,200)"
    fi
}

# native_run_keeps_position <what> <VARIABLE=value>...: a native Wayland client cannot read
# where its window is; Close leaves the stored position as it was, byte for byte.
native_run_keeps_position() {
    what=$1
    shift
    start_app "$(printf '[Options]\nOnTop=1\n[Window]\nX=300\nY=200')" "$@"
    "$python" "$here/atspi_press.py" --find "$app_pid" Torvane Close ||
        fail "$what: no Torvane window appeared"
    platform=$(app_platform)
    if [ "$platform" = wayland ]; then
        pass "$what: the program runs as a native Wayland client"
    else
        fail "$what: the program's platform is $platform (expected wayland)"
    fi
    press_close "$what"
    if [ "$(window_lines "$settings")" = "$(window_lines "$run_dir/before.conf")" ]; then
        pass "$what: the stored position is left byte for byte"
    else
        fail "$what: the stored position became: $(window_lines "$settings" | tr '\n' ' ')"
    fi
}

# The widget checks of a native Wayland client: no position read, Options' note on on-top, and a
# maximise request (the one Qt's own title bar sends) that leaves a dialog as it was, connected.
native_widget_checks() {
    [ -n "$native_test" ] || return 0
    mkdir -p "$work/native-test"
    if env -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$socket" XDG_RUNTIME_DIR="$runtime" \
        XDG_CONFIG_HOME="$work/native-test" timeout 60 "$native_test" >"$work/native-test.log" 2>&1
    then
        pass "native Wayland widget checks (tst_NativeWayland)"
    else
        fail "native Wayland widget checks:"
        grep -v -e '^PASS' -e '^QDEBUG' -e '^QWARN' "$work/native-test.log" | sed 's/^/    /'
    fi
}

# no_display_ends_with_one_line <what> <expected message> <VARIABLE=value>...
no_display_ends_with_one_line() {
    what=$1
    message=$2
    shift 2
    start_app "" "$@"
    wait "$app_pid"
    app_rc=$?
    app_pid=
    if [ "$app_rc" = 1 ] && [ "$(cat "$run_dir/app.log")" = "torvane: $message" ]; then
        pass "$what: one line and exit status 1"
    else
        fail "$what: exit status $app_rc, output:"
        sed 's/^/    /' "$run_dir/app.log"
    fi
}

if ! start_weston; then
    echo "FAIL: weston with Xwayland did not start"
    cat "$work/weston.log" "$work/weston.out"
    exit 1
fi
if ! start_bus; then
    echo "FAIL: no D-Bus session bus could be started"
    exit 1
fi
echo "Wayland session $socket with Xwayland on $x_display"

default_run_prefers_xwayland
native_run_keeps_position "QT_QPA_PLATFORM=wayland" \
    QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$socket" DISPLAY="$x_display"
native_run_keeps_position "WAYLAND_DISPLAY alone" WAYLAND_DISPLAY="$socket"
native_widget_checks

: >"$runtime/wl-stale"
no_display_ends_with_one_line "Wayland asked for, a socket nobody listens on" \
    "cannot connect to the Wayland display $runtime/wl-stale" \
    QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wl-stale
no_display_ends_with_one_line "Wayland session type, no WAYLAND_DISPLAY, no DISPLAY" \
    "cannot connect to a display (WAYLAND_DISPLAY is not set)" XDG_SESSION_TYPE=wayland
no_display_ends_with_one_line "WAYLAND_DISPLAY nobody answers, no DISPLAY" \
    "cannot connect to the Wayland display $runtime/wl-gone" WAYLAND_DISPLAY=wl-gone

exit $failures
