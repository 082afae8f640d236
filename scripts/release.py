#!/usr/bin/env python3
"""Packs the provider as a mirror serves it, and as a registry does but for the signature, in Terraform's naming.

usage: release.py EXECUTABLE VERSION PLATFORM FOLDER

FOLDER gets terraform-provider-orbisk_<version>_<platform>.zip, which holds the stripped executable as
terraform-provider-orbisk_v<version>; the manifest, which names the plug-in protocol; and the SHA256SUMS of both. The
zip depends on nothing but the executable, so that a build packed twice gives the same hashes. Beside them are the two
documents of Terraform's network mirror protocol for this version: index.json, which lists it, and <version>.json,
which names the zip, relative to itself, with its hash.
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
    _write_json(manifest, {"version": 1, "metadata": {"protocol_versions": PROTOCOLS}})
    digests = {file: hashlib.sha256(file.read_bytes()).hexdigest() for file in (archive, manifest)}
    sums = folder / f"{NAME}_{version}_SHA256SUMS"
    sums.write_text("".join(f"{digest}  {file.name}\n" for file, digest in digests.items()))
    index, listing = folder / "index.json", folder / f"{version}.json"
    _write_json(index, {"versions": {version: {}}})
    _write_json(listing, {"archives": {platform: {"url": archive.name, "hashes": [f"zh:{digests[archive]}"]}}})
    for file in archive, manifest, sums, index, listing:
        print(file)


def _write_json(file, value):
    file.write_text(json.dumps(value, indent=2) + "\n")


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__.strip().splitlines()[2])
    pack(Path(sys.argv[1]), sys.argv[2], sys.argv[3], Path(sys.argv[4]))
