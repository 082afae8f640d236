"""Writes a made-up rule catalogue of the published ones' size into the three files that it is given.

As among the published formats, the two oldest of the five have rows of their own and the other three share theirs.
"""
import json
import sys
from pathlib import Path

FORMATS = [["v2023-01-05"], ["v2023-05-30"], ["v2023-09-20", "v2023-10-30", "v2024-01-09"]]
BEHAVIORS, CRITERIA, OPTIONS = 222, 45, 2300  # Of each format. The options are the entries' own, at every depth.

FILLER = "Says what this made-up `thing` does, at about the length of a published description. "
PART = {"partId": {"kind": "integer"}, "partName": {"kind": "string", "exportOnly": True}}
KINDS = [
    {"kind": "boolean"},
    {"kind": "string", "enum": ["FIRST_CHOICE", "SECOND_CHOICE", "THIRD_CHOICE", "FOURTH_CHOICE", 404]},
    {"kind": "string", "pattern": "^[a-z]{1,2047}$"},
    {"kind": "object", "shape": "part"},
    {"kind": "integer", "minimum": 0, "maximum": 100},
    {"kind": "string", "secret": True},
    {"kind": "strings"},
    {"kind": "boolean"},
]


def options(label, count):
    rows = {}
    while count > 0:
        kind = KINDS[len(rows) % len(KINDS)]
        if "shape" in kind and count <= len(PART):
            kind = KINDS[0]
        rows[f"madeUpOption{len(rows)}"] = kind | {"description": f"{label}, {len(rows)}. {FILLER * 2}"}
        count -= 1 + len(PART) * ("shape" in kind)
    return rows


def catalogue(formats):
    share, rest = divmod(OPTIONS, BEHAVIORS + CRITERIA)
    rows = {"formats": formats, "shapes": {"part": PART}, "behaviors": {}, "criteria": {}}
    for i in range(BEHAVIORS + CRITERIA):
        label = f"{formats[0]}, {i}"
        rows["behaviors" if i < BEHAVIORS else "criteria"][f"madeUpEntry{i}"] = {
            "description": f"{label}. {FILLER * 3}", "includes": True, "options": options(label, share + (i < rest))}
    return rows


for path, formats in zip(sys.argv[1:], FORMATS, strict=True):
    Path(path).write_text(json.dumps(catalogue(formats), indent=2))
