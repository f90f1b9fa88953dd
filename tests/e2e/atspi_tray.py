#!/usr/bin/env python3
"""The dice tray as a screen reader meets it, checked with pyatspi.

Usage: atspi_tray.py <torvane> <torvane-roll> <run directory>
Run it inside its own D-Bus session (dbus-run-session) on a running X display. It starts the
program with accessibility on, opens the dice tray with Ctrl+T, types an expression and Enter,
reads the newest history entry (total, dice, command) and runs the command, whose total must be
the entry's. Prints one PASS or FAIL line per check. Exit status: 0 all passed, 1 a check failed.
"""

import os
import re
import shlex
import subprocess
import sys

import pyatspi

import atspi_support
from atspi_support import find, keys, report

EXPRESSION = "4d6dl1"
# "22:30  4d6dl1: [6, 3, 5, 1d] = 14  (torvane-roll --generator modern --seed 7 4d6dl1)"
ENTRY = re.compile(r"^\S+  (?P<rolled>\S+): (?P<dice>\[[^\]]*\]) = (?P<total>-?\d+)  "
                   r"\((?P<command>torvane-roll .*)\)$")


class Session(atspi_support.SteppedSession):
    """Drives the program step by step from the GLib loop that delivers pyatspi's events."""

    def __init__(self, app, roller, run_dir):
        self.roller = roller
        self.notices = []
        config = os.path.join(run_dir, "config", "TorvaneApp")
        os.makedirs(config, exist_ok=True)
        with open(os.path.join(config, "torvane.conf"), "w") as settings:
            settings.write("[Options]\nAudio=0\n")
        runtime = os.path.join(run_dir, "runtime")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(run_dir, "config"),
                   XDG_DATA_HOME=os.path.join(run_dir, "data"), XDG_RUNTIME_DIR=runtime,
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORMTHEME="")
        env.pop("QT_QPA_PLATFORM", None)
        self.log = open(os.path.join(run_dir, "atspi-tray-app.log"), "w")
        self.process = subprocess.Popen([app], env=env, stdout=self.log, stderr=self.log)
        pyatspi.Registry.registerEventListener(self.on_showing, "object:state-changed:showing")
        super().__init__("the dice tray checks")

    def on_showing(self, event):
        try:
            if event.detail1 and event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
                self.notices.append(event.source.name)
        except Exception:
            pass

    @staticmethod
    def window(name):
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            application = desktop.getChildAtIndex(index)
            if application is None:
                continue
            for window in range(application.childCount):
                frame = application.getChildAtIndex(window)
                if frame is not None and frame.name == name:
                    return frame
        return None

    @staticmethod
    def history(tray):
        return find(tray, lambda node: node.getRole() in (pyatspi.ROLE_LIST, pyatspi.ROLE_TABLE,
                                                          pyatspi.ROLE_TREE_TABLE)
                    and node.name == "History")

    @staticmethod
    def newest(history):
        if history is None or history.childCount == 0:
            return None
        item = history.getChildAtIndex(0)
        return item.name if item is not None else None

    def run(self):
        yield from self.wait_for(lambda: self.window("Torvane") is not None, 20)
        report(self.window("Torvane") is not None, "the Torvane window is in the AT-SPI tree")
        yield from self.wait_for(lambda: False, 1)

        keys("ctrl+t")
        yield from self.wait_for(lambda: self.window("Torvane Dice Tray") is not None)
        tray = self.window("Torvane Dice Tray")
        report(tray is not None, "Ctrl+T opens the Torvane Dice Tray")
        if tray is None:
            return
        yield from self.wait_for(lambda: False, 1)
        subprocess.run(["xdotool", "type", "--delay", "50", EXPRESSION], check=False)
        keys("Return")
        history = None
        yield from self.wait_for(lambda: self.newest(self.history(tray)) is not None)
        history = self.history(tray)
        report(history is not None, "the history is a list a screen reader reads")
        entry = self.newest(history)
        match = ENTRY.match(entry or "")
        report(match is not None and match.group("rolled") == EXPRESSION,
               "the newest entry reads as a line with its total, dice and command: %r" % entry)
        yield from self.wait_for(lambda: any(EXPRESSION in notice for notice in self.notices), 5)
        report(any(EXPRESSION in notice for notice in self.notices),
               "the roll is announced: %r" % self.notices)
        if match is None:
            return
        dice = re.findall(r"(\d+)(d?)", match.group("dice"))
        kept = sum(int(value) for value, dropped in dice if not dropped)
        report(len(dice) == 4 and sum(1 for _, dropped in dice if dropped) == 1
               and kept == int(match.group("total")),
               "four dice, one dropped, and the kept ones add up to the total")

        words = shlex.split(match.group("command"))
        result = subprocess.run([self.roller] + words[1:], capture_output=True, text=True,
                                timeout=20, check=False)
        report(result.returncode == 0 and result.stdout.strip() == match.group("total"),
               "the command %r gives the same total: %r" % (match.group("command"),
                                                            result.stdout.strip()))
        keys("Escape")
        yield from self.wait_for(lambda: False, 1)
        keys("Escape")
        yield from self.wait_for(lambda: self.process.poll() is not None, 10)
        report(self.process.poll() == 0, "the program ended with Escape")


def main():
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    Session(sys.argv[1], sys.argv[2], sys.argv[3])
    pyatspi.Registry.start()
    return 1 if atspi_support.failures else 0


if __name__ == "__main__":
    sys.exit(main())
