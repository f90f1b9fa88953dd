#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Prints the _NET_WM_STATE every X client writes to a window, as it writes it.

Usage: x_state_spy.py <seconds>
Records, through the X server's RECORD extension, every ChangeProperty request of every client
on the display in DISPLAY for <seconds>, and prints one line per _NET_WM_STATE written:
"<window id in decimal> <atom> <atom>...", after "recording" on standard error once it does.
A window manager that clears a state on mapping
(weston's does so for _NET_WM_STATE_ABOVE) leaves the request visible here.
"""

import ctypes
import select
import struct
import sys
import time

CHANGE_PROPERTY = 18
FROM_CLIENT = 1
ALL_CLIENTS = 3


class InterceptData(ctypes.Structure):
    _fields_ = [("id_base", ctypes.c_ulong), ("server_time", ctypes.c_ulong),
                ("client_seq", ctypes.c_ulong), ("category", ctypes.c_int),
                ("client_swapped", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)),
                ("data_len", ctypes.c_ulong)]


CALLBACK = ctypes.CFUNCTYPE(None, ctypes.c_void_p, ctypes.POINTER(InterceptData))


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    xlib = ctypes.cdll.LoadLibrary("libX11.so.6")
    xtst = ctypes.cdll.LoadLibrary("libXtst.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XGetAtomName.restype = ctypes.c_void_p
    xlib.XGetAtomName.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    xlib.XFree.argtypes = [ctypes.c_void_p]
    xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    xlib.XConnectionNumber.argtypes = [ctypes.c_void_p]
    xtst.XRecordAllocRange.restype = ctypes.c_void_p
    xtst.XRecordCreateContext.restype = ctypes.c_ulong
    xtst.XRecordCreateContext.argtypes = [
        ctypes.c_void_p, ctypes.c_int, ctypes.POINTER(ctypes.c_ulong), ctypes.c_int,
        ctypes.POINTER(ctypes.c_void_p), ctypes.c_int]
    xtst.XRecordEnableContextAsync.argtypes = [ctypes.c_void_p, ctypes.c_ulong, CALLBACK,
                                               ctypes.c_void_p]
    xtst.XRecordProcessReplies.argtypes = [ctypes.c_void_p]
    xtst.XRecordFreeData.argtypes = [ctypes.POINTER(InterceptData)]

    control = xlib.XOpenDisplay(None)
    recording = xlib.XOpenDisplay(None)
    if not control or not recording:
        print("cannot open the display", file=sys.stderr)
        return 1
    state_atom = xlib.XInternAtom(control, b"_NET_WM_STATE", 0)

    names = {}

    def atom_name(atom):
        if atom not in names:
            name = xlib.XGetAtomName(control, atom)
            names[atom] = ctypes.string_at(name).decode() if name else str(atom)
            if name:
                xlib.XFree(name)
        return names[atom]

    def recorded(_closure, data):
        item = data.contents
        if item.category == FROM_CLIENT and item.data_len >= 6:
            request = bytes(item.data[:item.data_len * 4])
            order = ">" if item.client_swapped else "<"
            if request[0] == CHANGE_PROPERTY:
                window, prop, _kind, form, count = struct.unpack(order + "4xIIIB3xI", request[:24])
                if prop == state_atom and form == 32:
                    atoms = struct.unpack(order + "%dI" % count, request[24:24 + 4 * count])
                    print(window, *(atom_name(atom) for atom in atoms), flush=True)
        xtst.XRecordFreeData(data)

    callback = CALLBACK(recorded)
    span = xtst.XRecordAllocRange()
    ctypes.cast(span, ctypes.POINTER(ctypes.c_ubyte))[0] = CHANGE_PROPERTY  # core_requests
    ctypes.cast(span, ctypes.POINTER(ctypes.c_ubyte))[1] = CHANGE_PROPERTY
    clients = (ctypes.c_ulong * 1)(ALL_CLIENTS)
    spans = (ctypes.c_void_p * 1)(span)
    context = xtst.XRecordCreateContext(control, 0, clients, 1, spans, 1)
    xlib.XSync(control, 0)
    if not xtst.XRecordEnableContextAsync(recording, context, callback, None):
        print("the X server records nothing", file=sys.stderr)
        return 1
    print("recording", file=sys.stderr, flush=True)

    deadline = time.monotonic() + float(sys.argv[1])
    connection = xlib.XConnectionNumber(recording)
    while time.monotonic() < deadline:
        xtst.XRecordProcessReplies(recording)
        select.select([connection], [], [], max(0.0, min(0.1, deadline - time.monotonic())))
    return 0


if __name__ == "__main__":
    sys.exit(main())
