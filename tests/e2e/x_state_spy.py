#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Prints the _NET_WM_STATE every new top-level X window is given, as it is given.

Usage: x_state_spy.py <seconds>
Watches the display in DISPLAY for <seconds> and prints one line per state written,
"<window id in decimal> <atom> <atom>...". A window manager that clears a state on mapping
(weston's does so for _NET_WM_STATE_ABOVE) leaves the request visible here.
"""

import ctypes
import select
import sys
import time

CREATE_NOTIFY = 16
PROPERTY_NOTIFY = 28
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
PROPERTY_CHANGE_MASK = 1 << 22


class Event(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("pad", ctypes.c_long * 24)]


def word(event, index):
    return event.pad[index]


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    xlib = ctypes.cdll.LoadLibrary("libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XDefaultRootWindow.restype = ctypes.c_ulong
    xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XGetAtomName.restype = ctypes.c_void_p
    xlib.XGetAtomName.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    xlib.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
    xlib.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(Event)]
    xlib.XPending.argtypes = [ctypes.c_void_p]
    xlib.XConnectionNumber.argtypes = [ctypes.c_void_p]
    xlib.XFree.argtypes = [ctypes.c_void_p]
    xlib.XFlush.argtypes = [ctypes.c_void_p]
    xlib.XGrabServer.argtypes = [ctypes.c_void_p]
    xlib.XUngrabServer.argtypes = [ctypes.c_void_p]
    xlib.XGetWindowProperty.argtypes = [
        ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long,
        ctypes.c_int, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
        ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
        ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]

    display = xlib.XOpenDisplay(None)
    if not display:
        print("cannot open the display", file=sys.stderr)
        return 1
    state_atom = xlib.XInternAtom(display, b"_NET_WM_STATE", 0)
    xlib.XSelectInput(display, xlib.XDefaultRootWindow(display), SUBSTRUCTURE_NOTIFY_MASK)
    xlib.XFlush(display)

    def report(window):
        kind, form, count, after = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong()
        data = ctypes.c_void_p()
        if xlib.XGetWindowProperty(display, window, state_atom, 0, 64, 0, 0, ctypes.byref(kind),
                                   ctypes.byref(form), ctypes.byref(count), ctypes.byref(after),
                                   ctypes.byref(data)) != 0 or not data:
            return
        atoms = ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))
        names = []
        for index in range(count.value):
            name = xlib.XGetAtomName(display, atoms[index])
            names.append(ctypes.string_at(name).decode())
            xlib.XFree(name)
        xlib.XFree(data)
        print(window, *names, flush=True)

    deadline = time.monotonic() + float(sys.argv[1])
    event = Event()
    connection = xlib.XConnectionNumber(display)
    while time.monotonic() < deadline:
        if xlib.XPending(display) == 0:
            select.select([connection], [], [], max(0.0, deadline - time.monotonic()))
            continue
        xlib.XNextEvent(display, ctypes.byref(event))
        # The server is held while a state is read, so that the window manager cannot
        # change it in between.
        if event.type == CREATE_NOTIFY:
            window = word(event, 5)  # XCreateWindowEvent.window
            xlib.XGrabServer(display)
            xlib.XSelectInput(display, window, PROPERTY_CHANGE_MASK)
            report(window)  # a state written before the selection took effect
            xlib.XUngrabServer(display)
            xlib.XFlush(display)
        elif event.type == PROPERTY_NOTIFY and word(event, 5) == state_atom:  # .atom
            xlib.XGrabServer(display)
            report(word(event, 4))  # XPropertyEvent.window
            xlib.XUngrabServer(display)
            xlib.XFlush(display)
    return 0


if __name__ == "__main__":
    sys.exit(main())
