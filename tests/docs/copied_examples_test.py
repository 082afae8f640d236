"""Each folder of examples/, copied on its own, passes `terraform init` from a file-system mirror that holds only the
provider that PROVIDER names, with no other way to install anything: it declares where its provider comes from."""

import os
import re
import shutil
import subprocess
import tempfile
import unittest
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]

SETTINGS = """provider_installation {{
  filesystem_mirror {{
    path    = "{mirror}"
    include = ["registry.terraform.io/orbisk/orbisk"]
  }}
}}
"""


def version():
    return re.search(r'kProviderVersion = "(.+)";', (ROOT / "src/core/version.h").read_text())[1]


def platform():
    architecture = subprocess.run(["dpkg", "--print-architecture"], capture_output=True, text=True, check=True)
    return f"linux_{architecture.stdout.strip()}"


class CopiedExamples(unittest.TestCase):
    def setUp(self):
        self.scratch = Path(self.enterContext(tempfile.TemporaryDirectory(prefix="orbisk-copies-")))
        package = self.scratch / f"mirror/registry.terraform.io/orbisk/orbisk/{version()}/{platform()}"
        package.mkdir(parents=True)
        (package / f"terraform-provider-orbisk_v{version()}").symlink_to(Path(os.environ["PROVIDER"]).resolve())
        (self.scratch / "terraform.rc").write_text(SETTINGS.format(mirror=self.scratch / "mirror"))
        self.environment = {
            "PATH": os.environ["PATH"],
            "HOME": str(self.scratch),
            "TF_CLI_CONFIG_FILE": str(self.scratch / "terraform.rc"),
            "CHECKPOINT_DISABLE": "1",
        }

    def init(self, example):
        """What `terraform init` says in a copy of the folder, or nothing when it succeeds."""
        copy = Path(tempfile.mkdtemp(dir=self.scratch))
        shutil.copytree(example, copy, dirs_exist_ok=True)
        command = ["terraform", "init", "-input=false", "-no-color", "-backend=false"]
        run = subprocess.run(command, cwd=copy, env=self.environment, capture_output=True, text=True)
        return None if run.returncode == 0 else (example.relative_to(ROOT), run.stdout + run.stderr)

    def test_every_folder_initialises_where_it_is_copied(self):
        folders = sorted({file.parent for file in (ROOT / "examples").rglob("*.tf")})
        self.assertGreater(len(folders), 200)
        with ThreadPoolExecutor(4) as pool:
            failures = [failure for failure in pool.map(self.init, folders) if failure]
        if failures:
            names = "\n".join(f"  {folder}" for folder, _ in failures)
            self.fail(f"{len(failures)} of {len(folders)} folders do not initialise:\n{names}\nThe first:\n{failures[0][1]}")


if __name__ == "__main__":
    unittest.main()
