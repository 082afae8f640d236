"""Runs Terraform against a provider executable, without installing it and without touching the user's settings."""

import json
import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

SOURCE = "orbisk/orbisk"
ADDRESS = f"registry.terraform.io/{SOURCE}"

REQUIREMENT = f"""terraform {{
  required_providers {{
    orbisk = {{ source = "{SOURCE}" }}
  }}
}}
"""

SETTINGS = """provider_installation {{
  dev_overrides {{
    "{source}" = "{folder}"
  }}
}}
"""


class Terraform:
    """A context manager. Its commands may run on several threads at once."""

    def __init__(self, provider):
        if not shutil.which("terraform"):
            sys.exit("terraform is not on the PATH; install it from https://developer.hashicorp.com/terraform/install")
        self._scratch = tempfile.TemporaryDirectory(prefix="orbisk-docs-")
        self._root = Path(self._scratch.name)
        (self._root / "terraform-provider-orbisk").symlink_to(Path(provider).resolve(strict=True))
        settings = self._root / "terraform.rc"
        settings.write_text(SETTINGS.format(source=SOURCE, folder=self._root))
        self._environment = {name: value for name, value in os.environ.items() if not name.startswith("TF_")}
        self._environment.update(TF_CLI_CONFIG_FILE=str(settings), CHECKPOINT_DISABLE="1")

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self._scratch.cleanup()

    def schema(self):
        """The provider's part of `terraform providers schema -json`."""
        return self._run(["providers", "schema"])["provider_schemas"][ADDRESS]

    def validate(self, example):
        """The errors that `terraform validate` finds in a folder, as texts."""
        findings = self._run(["validate"], example)["diagnostics"]
        return [_describe(finding) for finding in findings if finding["severity"] == "error"]

    def _run(self, command, example=None):
        folder = Path(tempfile.mkdtemp(dir=self._root))
        if example:
            shutil.copytree(example, folder, dirs_exist_ok=True)
        if not any("required_providers" in file.read_text() for file in folder.glob("*.tf")):
            (folder / "required_providers.tf").write_text(REQUIREMENT)
        arguments = ["terraform", *command, "-json", "-no-color"]
        run = subprocess.run(arguments, cwd=folder, env=self._environment, capture_output=True, text=True)
        try:
            return json.loads(run.stdout)
        except json.JSONDecodeError:
            sys.exit(f"terraform {' '.join(command)} failed:\n{run.stdout}{run.stderr}")


def _describe(finding):
    where = finding.get("range")
    place = f"{where['filename']}:{where['start']['line']}" if where else ""
    return ": ".join(part for part in (place, finding["summary"], finding["detail"]) if part)
