#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""What a screen reader is told about the keyboard focus and the tips of a running torvane.

Usage: atspi_focus.py focused <window title>   role and name of what has the focus there
       atspi_focus.py menu-item                 the menu item that has the focus, if any
       atspi_focus.py tips                      the text of every tool tip on show

One "role<TAB>name" line each, nothing when there is nothing. The program must run with
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 on the session's accessibility bus.
"""

import sys

import pyatspi


def applications():
    for application in pyatspi.Registry.getDesktop(0):
        if application is not None and application.name == "torvane":
            yield application


def windows():
    for application in applications():
        for index in range(application.childCount):
            window = application.getChildAtIndex(index)
            if window is not None:
                yield window


def focused(node):
    try:
        state = node.getState()
    except Exception:  # an object that went away while it was read
        return
    # A tab bar reports its current tab as focused whenever the bar itself is.
    if state.contains(pyatspi.STATE_FOCUSED) and node.getRole() != pyatspi.ROLE_PAGE_TAB:
        yield node
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            yield from focused(child)


def line(node):
    return node.getRoleName() + "\t" + (node.name or "")


def main(arguments):
    if len(arguments) == 2 and arguments[0] == "focused":
        for window in windows():
            if window.name == arguments[1]:
                for node in focused(window):
                    print(line(node))
    elif arguments == ["menu-item"]:
        for window in windows():
            for node in focused(window):
                if node.getRole() == pyatspi.ROLE_MENU_ITEM:
                    print(line(node))
    elif arguments == ["tips"]:
        for window in windows():
            if window.getRole() == pyatspi.ROLE_TOOL_TIP:
                print(line(window))
    else:
        print(__doc__, file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
