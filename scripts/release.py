#!/usr/bin/env python3
"""Packs the provider as a registry or a mirror serves it, in Terraform's naming.

usage: release.py EXECUTABLE VERSION PLATFORM FOLDER

FOLDER gets terraform-provider-orbisk_<version>_<platform>.zip, which holds the stripped executable as
terraform-provider-orbisk_v<version>; the manifest, which names the plug-in protocol; and the SHA256SUMS of both. The
zip depends on nothing but the executable, so that a build packed twice gives the same hashes.
"""
import hashlib
import json
import subprocess
import sys
import tempfile
import zipfile
from pathlib import Path

NAME = "terraform-provider-orbisk"
PROTOCOLS = ["5.0"]


def pack(executable, version, platform, folder):
    folder.mkdir(parents=True, exist_ok=True)
    archive = folder / f"{NAME}_{version}_{platform}.zip"
    manifest = folder / f"{NAME}_{version}_manifest.json"
    with tempfile.TemporaryDirectory() as scratch:
        stripped = Path(scratch) / "stripped"
        subprocess.run(["strip", "-o", stripped, executable], check=True)
        member = zipfile.ZipInfo(f"{NAME}_v{version}", date_time=(1980, 1, 1, 0, 0, 0))
        member.create_system, member.external_attr = 3, 0o100755 << 16  # Unix, an executable file.
        member.compress_type = zipfile.ZIP_DEFLATED
        with zipfile.ZipFile(archive, "w") as zip:
            zip.writestr(member, stripped.read_bytes(), compresslevel=9)
    manifest.write_text(json.dumps({"version": 1, "metadata": {"protocol_versions": PROTOCOLS}}, indent=2) + "\n")
    sums = "".join(f"{hashlib.sha256(file.read_bytes()).hexdigest()}  {file.name}\n" for file in (archive, manifest))
    (folder / f"{NAME}_{version}_SHA256SUMS").write_text(sums)
    for file in archive, manifest, folder / f"{NAME}_{version}_SHA256SUMS":
        print(file)


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__.strip().splitlines()[2])
    pack(Path(sys.argv[1]), sys.argv[2], sys.argv[3], Path(sys.argv[4]))
