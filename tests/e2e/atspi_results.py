#!/usr/bin/env python3
"""What a screen reader gets from torvane over AT-SPI, checked with pyatspi.

Usage: atspi_results.py <torvane> <run directory>
Run it inside its own D-Bus session (dbus-run-session) on a running X display. It starts Orca
(where it is installed) with fresh settings and then the program with accessibility on, presses
Roll from the keyboard and opens the window menu, as a reader's user does, and prints one PASS or
FAIL line per check. Exit status: 0 all passed, 1 a check failed.
"""

import os
import re
import shutil
import subprocess
import sys

import pyatspi

import atspi_support
from atspi_support import find, keys, report

SUMMARY = re.compile(r"^100 totals, sum -?\d+, mean -?\d+\.\d\d, lowest -?\d+, highest -?\d+$")
MENU_ITEMS = ["Move", "Minimize", "Close", "Options", "About Torvane...", "Copy Results"]

def states(accessible):
    return accessible.getState().getStates()


class Session(atspi_support.SteppedSession):
    """Drives the program step by step from the GLib loop that delivers pyatspi's events."""

    def __init__(self, app, run_dir):
        self.notices = []
        self.fresh_notices = []
        self.focused_items = []
        self.dialog = None
        config = os.path.join(run_dir, "config", "TorvaneApp")
        os.makedirs(config, exist_ok=True)
        with open(os.path.join(config, "torvane.conf"), "w") as settings:
            settings.write("[Options]\nAudio=0\n[DieInfo]\nRoll=100\nType=9\n")
        runtime = os.path.join(run_dir, "runtime")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(run_dir, "config"),
                   XDG_RUNTIME_DIR=runtime, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   QT_QPA_PLATFORMTHEME="")
        env.pop("QT_QPA_PLATFORM", None)
        self.log = open(os.path.join(run_dir, "atspi-app.log"), "w")
        # A screen reader listens to every key, and a key it takes reaches no program.
        self.orca = None
        if shutil.which("orca"):
            home = os.path.join(run_dir, "orca")
            os.makedirs(home, exist_ok=True)
            self.orca = subprocess.Popen(
                ["orca", "--replace"], stdout=self.log, stderr=self.log,
                env=dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
                         XDG_DATA_HOME=os.path.join(home, "data")))
        self.process = subprocess.Popen([app], env=env, stdout=self.log, stderr=self.log)
        pyatspi.Registry.registerEventListener(self.on_showing, "object:state-changed:showing")
        pyatspi.Registry.registerEventListener(self.on_focus, "object:state-changed:focused")
        super().__init__("the AT-SPI checks")

    def on_showing(self, event):
        try:
            if event.detail1 and event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
                kept = event.source.name
                # What the program says now, past the name the client kept of the object.
                event.source.clear_cache()
                self.notices.append(kept)
                self.fresh_notices.append(event.source.name)
        except Exception:  # an object gone by the time the event arrives
            pass

    def on_focus(self, event):
        try:
            if event.detail1 and event.source.getRole() == pyatspi.ROLE_MENU_ITEM:
                self.focused_items.append(event.source.name)
        except Exception:
            pass

    @staticmethod
    def application_named(name):
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            application = desktop.getChildAtIndex(index)
            if application is not None and application.name == name:
                return application
        return None

    def finish(self):
        if self.orca is not None:
            self.orca.terminate()
            self.orca.wait(10)
        super().finish()

    def torvane_dialog(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            application = desktop.getChildAtIndex(index)
            if application is None:
                continue
            for window in range(application.childCount):
                frame = application.getChildAtIndex(window)
                if frame is not None and frame.name == "Torvane":
                    return frame
        return None

    def run(self):
        if self.orca is not None:
            yield from self.wait_for(lambda: self.application_named("orca") is not None, 20)
            report(self.application_named("orca") is not None and self.orca.poll() is None,
                   "Orca is running while the keys are pressed")
        yield from self.wait_for(lambda: self.torvane_dialog() is not None, 20)
        self.dialog = self.torvane_dialog()
        report(self.dialog is not None, "the Torvane window is in the AT-SPI tree")
        if self.dialog is None:
            return
        yield from self.wait_for(lambda: False, 1)

        # The focus starts on Roll; Space presses it. Orca speaks a notification as it shows.
        keys("space")
        yield from self.wait_for(lambda: self.notices)
        told = list(self.notices)
        report(len(told) == 1 and SUMMARY.match(told[0]) is not None,
               "after Roll, a notification shows with the summary: %r" % told)

        grid = find(self.dialog, lambda node: node.getRole() == pyatspi.ROLE_TABLE)
        report(grid is not None and told and grid.description == told[0],
               "the grid's description is the summary: %r" %
               (grid.description if grid else None))
        if grid is not None:
            report(self.showing_rows(grid) == (list(range(6)), 0),
                   "rows 0 to 5 are showing and none is selected: %s" % (self.showing_rows(grid),))
            # From the keyboard, as a reader's user scrolls: End shows the last six of ten rows.
            grid.queryComponent().grabFocus()
            yield from self.wait_for(lambda: pyatspi.STATE_FOCUSED in states(grid), 5)
            keys("End")
            yield from self.wait_for(lambda: self.showing_rows(grid)[0] == list(range(4, 10)), 5)
            report(self.showing_rows(grid) == (list(range(4, 10)), 0),
                   "after End on the grid, rows 4 to 9 are showing and none is selected: %s"
                   % (self.showing_rows(grid),))

        keys("alt+space")
        yield from self.wait_for(lambda: self.open_menu() is not None, 5)
        menu = self.open_menu()
        report(menu is not None, "the open window menu is in the window's AT-SPI tree")
        if menu is not None:
            items = {}
            for index in range(menu.childCount):
                item = menu.getChildAtIndex(index)
                if item.getRole() == pyatspi.ROLE_MENU_ITEM:
                    items[item.name] = item
            # Items added later in the program's own section may follow.
            report(list(items)[:len(MENU_ITEMS)] == MENU_ITEMS, "its items are %s" % list(items))
            copy = items.get("Copy Results")
            if copy is not None:
                binding = copy.queryAction().getKeyBinding(0)
                report("Ctrl+C" in binding, "Copy Results shows its shortcut: %r" % binding)
                report(pyatspi.STATE_ENABLED in states(copy),
                       "Copy Results is enabled after a roll")
            # Opened from the keyboard, the menu selects its first item, so it is spoken at once.
            yield from self.wait_for(lambda: self.focused_items, 5)
            report(self.focused_items[:1] == ["Move"],
                   "Alt+Space highlights Move, and the reader is told: %s" % self.focused_items)
            keys("Down")
            yield from self.wait_for(lambda: len(self.focused_items) > 1, 5)
            report(self.focused_items[:2] == ["Move", "Minimize"],
                   "Down then highlights Minimize: %s" % self.focused_items)
            keys("Escape")
            yield from self.wait_for(lambda: self.open_menu() is None, 5)

        # A second press is told with its own summary, not the one a client kept of the first.
        keys("alt+r")
        yield from self.wait_for(lambda: len(self.notices) == 2)
        report(len(self.notices) == 2 and self.notices == self.fresh_notices,
               "a second Roll is told with its own summary: %r, the program says %r"
               % (self.notices, self.fresh_notices))
        keys("Escape")
        yield from self.wait_for(lambda: self.process.poll() is not None, 10)
        report(self.process.poll() == 0, "the program ended with Escape")

    @staticmethod
    def showing_rows(grid):
        """The rows whose first cell is showing, and how many of them are selected."""
        table = grid.queryTable()
        showing = []
        selected = 0
        for row in range(table.nRows):
            cell = table.getAccessibleAt(row, 0)
            if pyatspi.STATE_SHOWING in states(cell):
                showing.append(row)
            if pyatspi.STATE_SELECTED in states(cell):
                selected += 1
        return showing, selected

    def open_menu(self):
        if self.dialog is None:
            return None
        for index in range(self.dialog.childCount):
            child = self.dialog.getChildAtIndex(index)
            if child is not None and child.getRole() in (pyatspi.ROLE_POPUP_MENU,
                                                         pyatspi.ROLE_MENU):
                return child
        return None


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    Session(sys.argv[1], sys.argv[2])
    pyatspi.Registry.start()
    return 1 if atspi_support.failures else 0


if __name__ == "__main__":
    sys.exit(main())
