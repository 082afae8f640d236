#!/usr/bin/env python3
"""Fails unless every type has an example that uses it, every resource's folder says how it is imported or why it
cannot be, and every example passes `terraform validate`."""

import argparse
import os
import re
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

from catalogue import types_of
from terraform import Terraform


def missing(types, examples):
    for type_ in types:
        file = examples / type_.example
        declaration = rf'^{type_.kind.keyword}\s+"{type_.name}"'
        if not file.exists():
            yield f"{file} is missing"
        elif not re.search(declaration, file.read_text(), re.MULTILINE):
            yield f"{file} does not show {type_.name}"
        elif type_.kind.keyword == "resource" and not any(file.with_name(n).exists() for n in ("import.sh", "import.md")):
            yield f"{file.parent} has no import.sh, nor an import.md that says why the type cannot be imported"


def invalid(terraform, examples):
    folders = sorted({file.parent for file in examples.rglob("*.tf") if ".terraform" not in file.parts})
    with ThreadPoolExecutor(os.cpu_count()) as pool:
        for folder, errors in zip(folders, pool.map(terraform.validate, folders)):
            yield from (f"{folder}: {error}" for error in errors)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("provider", help="the provider's executable")
    parser.add_argument("examples", type=Path, help="the examples folder")
    arguments = parser.parse_args()

    with Terraform(arguments.provider) as terraform:
        faults = [*missing(types_of(terraform.schema()), arguments.examples), *invalid(terraform, arguments.examples)]
    if faults:
        sys.exit("\n".join(faults))


if __name__ == "__main__":
    main()
