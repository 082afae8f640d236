#!/usr/bin/env python3
"""Writes cmake/launch-order.ld: the code that a launch runs, placed together at the front of the executable.

Usage: scripts/launch_order.py BUILD_FOLDER   (an optimised build, as `make` makes; needs valgrind)

A page of code that a process touches is mapped with its neighbours, some 64 KB at a time. Spread over 18 MB, the few
megabytes that a launch runs made it map half of the executable's code. The script links the provider with a map,
plans one DNS record unchanged under callgrind, which records every instruction that each launch runs, and lists the
input sections that hold them: those of the launch that serves the schema first, then the others'. The linker places
what the list names, and whatever else it does not know, as before; a section that has gone is passed over, so a list
that has aged only costs memory. Run it again when a launch maps much more than `make bench BENCH=launch` says.
"""
import bisect
import re
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "bench"))

import measure  # noqa: E402  (after the path is set)

PLAN = (ROOT / "bench" / "launch.py").read_text().split('CONFIG = """')[1].split('"""')[0]
OUTPUT_SECTION = re.compile(r"^(\.text\S*)\s")
INPUT_SECTION = re.compile(r"^ (\.text\S*)(?:\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)\s+(\S.*))?$")
PLACEMENT = re.compile(r"^\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)\s+(\S.*)$")


def link_with_map(build, folder):
    """The provider as the build links it, and the map of that link."""
    command = subprocess.run(["ninja", "-C", build, "-t", "commands", "terraform-provider-orbisk"], check=True,
                             capture_output=True, text=True).stdout.splitlines()[-1]
    executable, map_file = folder / "terraform-provider-orbisk", folder / "link.map"
    command = command.replace("-o terraform-provider-orbisk ", f"-o {executable} -Wl,-Map={map_file} ")
    subprocess.run(command, shell=True, cwd=build, check=True)
    return executable, map_file


def input_sections(map_file):
    """(address, size, section, file) of every piece of code, in address order."""
    sections, inside, pending = [], False, None
    for line in map_file.read_text().splitlines():
        if OUTPUT_SECTION.match(line):
            inside = True
            continue
        if line[:1] == "." or (line and not line[0].isspace()):
            inside = False
        if not inside:
            continue
        if match := INPUT_SECTION.match(line):
            pending = match[1]
            if match[2]:
                sections.append((int(match[2], 16), int(match[3], 16), pending, match[4]))
                pending = None
        elif pending and (match := PLACEMENT.match(line)):
            sections.append((int(match[1], 16), int(match[2], 16), pending, match[3]))
            pending = None
    return sorted(section for section in sections if section[1] > 0)


def record_launches(executable, folder):
    """A callgrind profile of each launch of the plan, in the order in which they started."""
    build, built = folder / "build", Path(sys.argv[1]).resolve()
    subprocess.run(["cmake", "--build", built, "--target", "orbisk-sandbox", "meter"], check=True,
                   stdout=subprocess.DEVNULL)
    (build / "bench").mkdir(parents=True)
    (build / "terraform-provider-orbisk").symlink_to(executable)
    for name in "orbisk-sandbox", "bench/meter":
        (build / name).symlink_to(built / name)
    sys.argv[1] = str(build)
    profiles = folder / "profiles"
    profiles.mkdir()
    with measure.sandbox() as platform, measure.workspace(platform.env) as here:
        here.apply(PLAN)
        callgrind = ["valgrind", "-q", "--tool=callgrind", "--dump-instr=yes", "--compress-pos=no",
                     f"--callgrind-out-file={profiles}/%p"]
        here.write("terraform-provider-orbisk", f"#!/bin/sh\nexec {' '.join(callgrind)} {here.provider} \"$@\"\n")
        subprocess.run(["terraform", "plan", "-detailed-exitcode"], cwd=here.folder, env=here.env, check=True,
                       stdout=subprocess.DEVNULL)
    return sorted(profiles.iterdir(), key=lambda profile: int(profile.name))


def pattern(section, file):
    """The linker's name for a section: the archive and its member, or the object, without the build's folders."""
    if member := re.match(r"^(.*)\((.*)\)$", file):
        return f"*{Path(member[1]).name}:{member[2]}({section})"
    return f"*{Path(file).name}({section})"


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    with tempfile.TemporaryDirectory() as scratch:
        folder = Path(scratch)
        executable, map_file = link_with_map(sys.argv[1], folder)
        sections = input_sections(map_file)
        starts = [section[0] for section in sections]
        first_run = {}  # By the launch that first ran it, and then by name, so that a new list differs little.
        for launch, profile in enumerate(record_launches(executable, folder)):
            for line in profile.read_text().splitlines():
                if not line.startswith("0x"):
                    continue
                address = int(line.split(None, 1)[0], 16)
                at = bisect.bisect_right(starts, address) - 1
                if at >= 0 and starts[at] + sections[at][1] > address:
                    first_run.setdefault(pattern(*sections[at][2:]), launch)
    listed = sorted(first_run, key=lambda name: (first_run[name], name))
    lines = "".join(f"    {name}\n" for name in listed)
    (ROOT / "cmake" / "launch-order.ld").write_text(
        "/* Written by scripts/launch_order.py: the code that a launch runs, at the front of the executable. */\n"
        f"SECTIONS\n{{\n  .text.launch :\n  {{\n{lines}  }}\n}}\nINSERT BEFORE .text;\n")
    print(f"{len(listed)} sections", file=sys.stderr)


main()
