#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Presses a button of a program's window over AT-SPI, as a screen reader user would.

Usage: atspi_press.py [--find] <process id> <window name> <button name>
Waits up to 20 s for the process's window and its button, and presses it unless --find is given.
Exit status: 0 found (and pressed), 1 not found.
Run it in the program's D-Bus session, with the program started with accessibility on.
"""

import sys
import time

import pyatspi

from atspi_support import find


def main():
    arguments = sys.argv[1:]
    press = arguments[:1] != ["--find"]
    if not press:
        arguments = arguments[1:]
    if len(arguments) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    pid, window_name, button_name = int(arguments[0]), arguments[1], arguments[2]
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is None or app.get_process_id() != pid:
                continue
            window = find(app, lambda a: a.name == window_name and a.getRole() in
                          (pyatspi.ROLE_DIALOG, pyatspi.ROLE_FRAME, pyatspi.ROLE_WINDOW))
            button = find(window, lambda a: a.name == button_name and
                          a.getRole() == pyatspi.ROLE_PUSH_BUTTON)
            if button is not None:
                if press:
                    button.queryAction().doAction(0)
                return 0
        time.sleep(0.2)
    print(f"no button {button_name!r} in a window {window_name!r} of process {pid}",
          file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
