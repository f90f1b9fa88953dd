# SPDX-License-Identifier: MIT
"""What the session tests' AT-SPI checks share: their PASS and FAIL lines, keys typed on the
display, a search of the accessible tree, and the driver that runs a check's steps from the
GLib loop that delivers pyatspi's events."""

import subprocess
import time

import pyatspi
from gi.repository import GLib

failures = 0


def report(passed, what):
    global failures
    print(("PASS: " if passed else "FAIL: ") + what, flush=True)
    if not passed:
        failures += 1


def keys(*names):
    subprocess.run(["xdotool", "key", *names], check=False)


def find(root, predicate, depth=0):
    if root is None or depth > 14:
        return None
    try:
        if predicate(root):
            return root
        count = root.childCount
    except Exception:  # an object gone while the tree is walked
        return None
    for index in range(count):
        found = find(root.getChildAtIndex(index), predicate, depth + 1)
        if found is not None:
            return found
    return None


class SteppedSession:
    """Runs the generator self.run() one step every 200 ms, against the program self.process
    that the subclass has started, for at most `seconds`; then ends the program and the loop."""

    def __init__(self, what, seconds=60):
        self.what = what
        self.seconds = seconds
        self.steps = self.run()
        self.deadline = time.monotonic() + seconds
        GLib.timeout_add(200, self.next_step)

    def next_step(self):
        if time.monotonic() > self.deadline:
            report(False, f"{self.what} did not finish within {self.seconds} s")
            self.finish()
            return False
        try:
            next(self.steps)
            return True
        except StopIteration:
            self.finish()
            return False

    def finish(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(10)
        pyatspi.Registry.stop()

    def wait_for(self, condition, seconds=10):
        """Yields until condition() holds or the time is up; the caller reads the result."""
        end = time.monotonic() + seconds
        while not condition() and time.monotonic() < end:
            yield
