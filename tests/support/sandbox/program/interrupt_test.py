"""Ctrl-C at a terminal ends `make sandbox` well: make, which the terminal would interrupt too, ends with 0.

The sandbox runs as the recipe of a Makefile of this test's own, in a terminal of its own, as `make sandbox` runs it.
"""

import fcntl
import os
import pty
import select
import subprocess
import sys
import tempfile
import termios
import time
import unittest
from pathlib import Path

SANDBOX = Path(sys.argv.pop(1)).resolve()


def read_until(fd, marker, seconds):
    seen = b""
    deadline = time.monotonic() + seconds
    while marker not in seen:
        ready, _, _ = select.select([fd], [], [], max(0, deadline - time.monotonic()))
        if not ready:
            raise AssertionError(f"no {marker!r} within {seconds} s; the terminal showed:\n{seen.decode()}")
        seen += os.read(fd, 4096)
    return seen


class UnderMake(unittest.TestCase):
    def test_ctrl_c_ends_make_with_zero(self):
        folder = Path(self.enterContext(tempfile.TemporaryDirectory()))
        (folder / "Makefile").write_text(f"sandbox:\n\t@{SANDBOX}\n")
        controller, terminal = pty.openpty()
        self.addCleanup(os.close, controller)
        # In a session of its own, with the terminal as the one that it controls, as a shell starts a command.
        make = subprocess.Popen(["make", "-s", "-C", folder, "sandbox"], stdin=terminal, stdout=terminal,
                                stderr=terminal, start_new_session=True,
                                preexec_fn=lambda: fcntl.ioctl(0, termios.TIOCSCTTY, 0))
        os.close(terminal)
        try:
            read_until(controller, b"\r\n\r\n", 30)  # The exports end with an empty line.
            os.write(controller, b"\x03")
            self.assertEqual(make.wait(30), 0)
        finally:
            if make.poll() is None:
                make.kill()


if __name__ == "__main__":
    unittest.main()
