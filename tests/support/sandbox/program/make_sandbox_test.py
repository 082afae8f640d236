"""`make sandbox` prints the build's lines, then its note, then only the lines to paste, all on standard output; Ctrl-C
at a terminal ends it well: make, which the terminal would interrupt too, ends with 0, also where its standard input is
another file.

The sandbox runs as the recipe of the project's Makefile, from a folder of this test's own whose build/dev/ holds the
program, with the configuring left out and the build replaced by `true`, and for Ctrl-C in a terminal of its own.
"""

import fcntl
import os
import pty
import re
import select
import signal
import subprocess
import sys
import tempfile
import termios
import time
import unittest
from pathlib import Path

SANDBOX = Path(sys.argv.pop(1)).resolve()
MAKEFILE = Path(sys.argv.pop(1)).resolve()
NOTE = "The sandbox holds everything in memory, and forgets it when it stops. Paste these lines into another shell:"
EXPORT = re.compile(r"export \w+='[^']*'")


def read_until(fd, marker, seconds):
    seen = b""
    deadline = time.monotonic() + seconds
    while marker not in seen:
        ready, _, _ = select.select([fd], [], [], max(0, deadline - time.monotonic()))
        if not ready:
            raise AssertionError(f"no {marker!r} within {seconds} s; the terminal showed:\n{seen.decode()}")
        seen += os.read(fd, 4096)
    return seen


def read_to_end(fd, seconds):
    seen = b""
    deadline = time.monotonic() + seconds
    while select.select([fd], [], [], max(0, deadline - time.monotonic()))[0]:
        try:
            chunk = os.read(fd, 4096)
        except OSError:  # The terminal is closed once nothing holds it.
            break
        if not chunk:
            break
        seen += chunk
    return seen


class MakeSandbox(unittest.TestCase):
    def setUp(self):
        self.folder = Path(self.enterContext(tempfile.TemporaryDirectory()))
        (self.folder / "build" / "dev").mkdir(parents=True)
        (self.folder / "build" / "dev" / "orbisk-sandbox").symlink_to(SANDBOX)

    def make(self, **streams):
        return subprocess.Popen(["make", "--no-print-directory", "-f", MAKEFILE, "-C", self.folder, "-o", "configure-dev",
                                 "build=true", "sandbox"], start_new_session=True, **streams)

    def test_prints_the_build_then_the_note_then_only_the_lines_to_paste(self):
        make = self.make(stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        try:
            lines = []
            while not lines or lines[-1]:
                line = make.stdout.readline()
                self.assertTrue(line, f"the output ended after {lines}")
                lines.append(line.rstrip("\n"))
        finally:
            os.killpg(make.pid, signal.SIGTERM)
            _, errors = make.communicate(timeout=30)
        self.assertEqual(lines[:2], ["true", NOTE])
        self.assertGreater(len(lines), 4)
        for line in lines[2:-1]:
            self.assertRegex(line, EXPORT)
        self.assertNotIn(NOTE, errors)

    def test_ctrl_c_ends_make_with_zero(self):
        for stdin in "the terminal", os.devnull:
            with self.subTest(stdin=stdin):
                self.ctrl_c_ends_make_with_zero(stdin)

    def ctrl_c_ends_make_with_zero(self, stdin):
        controller, terminal = pty.openpty()
        self.addCleanup(os.close, controller)
        # In a session of its own, with the terminal as the one that it controls, as a shell starts a command.
        given = terminal if stdin == "the terminal" else os.open(stdin, os.O_RDONLY)
        make = self.make(stdin=given, stdout=terminal, stderr=terminal,
                         preexec_fn=lambda: fcntl.ioctl(1, termios.TIOCSCTTY, 0))
        os.close(terminal)
        if given != terminal:
            os.close(given)
        try:
            shown = read_until(controller, b"\r\n\r\n", 30)  # The exports end with an empty line.
            os.write(controller, b"\x03")
            self.assertEqual(make.wait(30), 0)
            shown += read_to_end(controller, 5)
        finally:
            if make.poll() is None:
                make.kill()
        after_note = shown.decode().split(NOTE + "\r\n", 1)[1].split("\r\n")
        self.assertEqual(after_note[-2:], ["", "^C"], shown)
        for line in after_note[:-2]:
            self.assertRegex(line, EXPORT)


if __name__ == "__main__":
    unittest.main()
