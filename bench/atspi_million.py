#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""What a screen-reader user gets from a press of a million totals, measured over AT-SPI.

Usage: dbus-run-session -- /usr/bin/python3 bench/atspi_million.py <torvane> [presses] [--orca]
Starts its own Xvfb, openbox and accessibility bus, and torvane with accessibility on and Number
of Rolls at 1000000 (the dialog's warning about it is answered; the press still rolls them all).
For each press it prints the time from the press to its notification, the notice's name as the
client kept it and as the program says it now, the time to read the grid's size and two cells,
the first children asked for one by one, and the program's resident memory. With --orca, Orca 43 runs too, its speech written to a file
by speech-dispatcher's generic module; the script then focuses the grid, scrolls it, and prints
what Orca said. Not part of the tests: figures for doc/performance.md.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

from gi.repository import GLib

# Imported once the accessibility bus runs (main).
pyatspi = None

ROLLS = 1000000
# As a tool that lists the grid's children would start.
WALKED_CHILDREN = 2000


def start_display(work):
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24"],
                            pass_fds=(write_end,), stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as display:
        os.environ["DISPLAY"] = ":" + display.readline().strip()
    openbox = subprocess.Popen(["openbox"], stderr=subprocess.DEVNULL)
    bus = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                           stderr=open(os.path.join(work, "atspi.log"), "w"))
    time.sleep(1)
    return [bus, openbox, xvfb]


def start_orca(work):
    """Orca's own entry point: /usr/bin/orca refuses to run beside another Orca."""
    home = os.path.join(work, "home")
    modules = os.path.join(home, ".config", "speech-dispatcher", "modules")
    os.makedirs(modules)
    spoken = os.path.join(work, "spoken.txt")
    with open(os.path.join(home, ".config", "speech-dispatcher", "speechd.conf"), "w") as conf:
        conf.write('AddModule "file" "sd_generic" "file.conf"\nDefaultModule file\n')
    with open(os.path.join(modules, "file.conf"), "w") as conf:
        conf.write("GenericExecuteSynth \"printf '%%s\\\\n' \\'$DATA\\' >> %s\"\n"
                   'AddVoice "en" "MALE1" "x"\nGenericLanguage "en" "en" "utf-8"\n' % spoken)
    prefs = os.path.join(work, "orca")
    os.makedirs(prefs)
    # Its first-run setup is skipped when a settings file exists.
    with open(os.path.join(prefs, "user-settings.conf"), "w") as conf:
        conf.write('{"general": {"enableSpeech": true}, "profiles": {"default": {"profile": '
                   '["Default", "default"]}}, "pronunciations": {}, "keybindings": {}}\n')
    runtime = os.path.join(work, "orca-runtime")
    os.makedirs(runtime, mode=0o700)
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
               XDG_RUNTIME_DIR=runtime)
    launcher = ("import sys\nfrom orca import debug\ndebug.debugLevel = debug.LEVEL_INFO\n"
                "debug.eventDebugLevel = debug.LEVEL_OFF\n"
                "debug.debugFile = open(sys.argv[1], 'w', buffering=1)\n"
                "from orca import orca\nmanager = orca.getSettingsManager()\n"
                "manager.activate(sys.argv[2], {})\nsys.exit(orca.main())\n")
    orca = subprocess.Popen([sys.executable, "-c", launcher, os.path.join(work, "orca-debug.txt"),
                             prefs], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(4)
    return orca


def stop_speech_dispatcher(work):
    """Orca's speech-dispatcher starts on its own; it is ours when its socket is in work."""
    for entry in os.listdir("/proc"):
        try:
            with open("/proc/%s/cmdline" % entry, "rb") as cmdline:
                arguments = cmdline.read().split(b"\0")
        except (OSError, ValueError):
            continue
        if arguments[0].endswith(b"speech-dispatcher") and any(
                argument.startswith(work.encode()) for argument in arguments):
            os.kill(int(entry), 15)


def spoken_lines(work):
    """Orca's utterances, from its debug file: every one is logged as SPEECH OUTPUT."""
    lines = []
    with open(os.path.join(work, "orca-debug.txt"), errors="replace") as debug:
        for line in debug:
            if "SPEECH OUTPUT:" in line:
                lines.append(line.split("SPEECH OUTPUT:", 1)[1].split("{")[0].strip())
    return lines


class Measurement:
    def __init__(self, app, work, presses, orca):
        self.work = work
        self.presses = presses
        self.orca = orca
        config = os.path.join(work, "config", "TorvaneApp")
        os.makedirs(config)
        with open(os.path.join(config, "torvane.conf"), "w") as settings:
            settings.write("[Options]\nAudio=0\n[DieInfo]\nRoll=%d\nType=9\n" % ROLLS)
        runtime = os.path.join(work, "runtime")
        os.makedirs(runtime, mode=0o700)
        env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(work, "config"),
                   XDG_RUNTIME_DIR=runtime, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   QT_QPA_PLATFORMTHEME="")
        env.pop("QT_QPA_PLATFORM", None)
        self.process = subprocess.Popen([app], env=env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        self.notices = []
        pyatspi.Registry.registerEventListener(self.on_showing, "object:state-changed:showing")
        self.steps = self.run()
        GLib.timeout_add(100, self.next_step)

    def on_showing(self, event):
        try:
            if event.detail1 and event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
                kept = event.source.name
                event.source.clear_cache()
                self.notices.append((time.monotonic(), kept, event.source.name))
        except Exception:  # an object gone by the time the event arrives
            pass

    def next_step(self):
        try:
            next(self.steps)
            return True
        except StopIteration:
            self.process.terminate()
            self.process.wait(10)
            pyatspi.Registry.stop()
            return False

    def resident(self):
        with open("/proc/%d/status" % self.process.pid) as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return " ".join(line.split()[1:])
        return "?"

    @staticmethod
    def pause(seconds):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            yield

    def dialog(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for application in desktop:
            for frame in application or []:
                if frame is not None and frame.name == "Torvane":
                    return frame
        return None

    @staticmethod
    def table_in(node, depth=0):
        """Looks for the table without walking into it: it has a million children."""
        if node is None or depth > 12:
            return None
        if node.getRole() == pyatspi.ROLE_TABLE:
            return node
        for child in node:
            found = Measurement.table_in(child, depth + 1)
            if found is not None:
                return found
        return None

    def run(self):
        started = time.monotonic()
        while self.dialog() is None and time.monotonic() - started < 20:
            yield
        dialog = self.dialog()
        if dialog is None:
            print("the Torvane window never appeared")
            return
        print("started: %s resident" % self.resident(), flush=True)
        yield from self.pause(1)
        for press in range(self.presses):
            told = len(self.notices)
            subprocess.run(["xdotool", "key", "alt+r"], check=False)
            yield from self.pause(1)
            pressed = time.monotonic()
            subprocess.run(["xdotool", "key", "Return"], check=False)  # the warning's OK
            while len(self.notices) == told and time.monotonic() - pressed < 60:
                yield
            if len(self.notices) == told:
                print("press %d: no notification within 60 s" % press, flush=True)
                continue
            at, kept, fresh = self.notices[-1]
            print("press %d: notification after %.3f s, %s resident" %
                  (press, at - pressed, self.resident()), flush=True)
            print("  name kept by the client: %s\n  name the program gives:   %s" % (kept, fresh))
            grid = self.table_in(dialog)
            begun = time.monotonic()
            table = grid.queryTable()
            rows, columns = table.nRows, table.nColumns
            first = table.getAccessibleAt(0, 0).name
            last = table.getAccessibleAt(rows - 1, columns - 1).name
            print("  %d rows, %d columns, %d children, cells %s and %s read in %.3f s" %
                  (rows, columns, grid.childCount, first, last, time.monotonic() - begun),
                  flush=True)
            begun = time.monotonic()
            for index in range(WALKED_CHILDREN):
                grid.getChildAtIndex(index).name
            print("  the first %d children by index in %.3f s, %s resident" %
                  (WALKED_CHILDREN, time.monotonic() - begun, self.resident()), flush=True)
            yield from self.pause(4 if self.orca else 0.5)
        if self.orca:
            grid = self.table_in(dialog)
            grid.queryComponent().grabFocus()
            yield from self.pause(4)
            for key in ("Down", "End", "Page_Up"):
                subprocess.run(["xdotool", "key", key], check=False)
                yield from self.pause(3)
            print("after the grid took the focus and scrolled: %s resident" % self.resident())
            print("Orca said:\n  " + "\n  ".join(spoken_lines(self.work)), flush=True)


def main():
    global pyatspi
    arguments = [argument for argument in sys.argv[1:] if argument != "--orca"]
    if not arguments or not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        print(__doc__, file=sys.stderr)
        return 2
    presses = int(arguments[1]) if len(arguments) > 1 else 3
    work = tempfile.mkdtemp(prefix="torvane-atspi-")
    helpers = start_display(work)
    if "--orca" in sys.argv:
        helpers.insert(0, start_orca(work))
    import pyatspi  # only once the bus above runs
    try:
        Measurement(os.path.abspath(arguments[0]), work, presses, "--orca" in sys.argv)
        pyatspi.Registry.start()
    finally:
        for helper in helpers:
            helper.terminate()
            try:
                helper.wait(10)
            except subprocess.TimeoutExpired:
                helper.kill()
                helper.wait()
        stop_speech_dispatcher(work)
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
