"""Describes a block's schema in Markdown. A shape that recurs is described once, and every use links to it; a shape
that nests in itself is described once for all its levels."""

import json
import re
from collections import deque
from dataclasses import dataclass

GROUPS = ["Required", "Optional", "Read-Only"]


@dataclass(frozen=True)
class Member:
    name: str
    group: str
    traits: str
    description: str = ""
    shape: int | None = None
    said: tuple = ()  # What the page says beside the description (_said).


class Shapes:
    """Numbers the distinct lists of members, so that comparing two costs no more than their own level.

    The schema call gives the members of an attribute of object type nothing but names and types, and no member what a
    page says beside its description; `notes`, nested as the block nests, give both: {name: {"description": ...,
    "replaces": true, "values": {"accepted": [...], "any_case": ..., "of_elements": ...}, "note": ..., "asked": [{"words":
    ..., "of_elements": ...}], "members": {...}}}."""

    def __init__(self, doer="apply"):
        self._doer = doer  # What checks a value before any request: a resource's apply, a data source's read.
        self._numbers = {}
        self.members = []

    def of_block(self, block, notes=None):
        notes = notes or {}
        attributes = [self._attribute(*entry, notes.get(entry[0], {})) for entry in block.get("attributes", {}).items()]
        blocks = [self._nested_block(*entry, notes.get(entry[0], {})) for entry in block.get("block_types", {}).items()]
        return self._number(attributes + blocks)

    def _attribute(self, name, attribute, note):
        group = "Required" if attribute.get("required") else "Optional" if attribute.get("optional") else "Read-Only"
        traits = [_type_name(attribute["type"]), *_flags(attribute)]
        shape = self._of_type(attribute["type"], group, note.get("members", {}))
        description = attribute.get("description", "")
        return Member(name, group, ", ".join(traits), description, shape, _said(note, attribute["type"], self._doer))

    def _nested_block(self, name, nested, note):
        traits = [{"list": "Block List", "set": "Block Set", "map": "Block Map"}.get(nested["nesting_mode"], "Block")]
        traits += [f"{key[:3].title()}: {nested[key]}" for key in ("min_items", "max_items") if key in nested]
        block = nested["block"]
        shape = self.of_block(block, note.get("members", {}))
        groups = {member.group for member in self.members[shape]}
        group = "Required" if nested.get("min_items") else "Read-Only" if groups == {"Read-Only"} else "Optional"
        description = block.get("description", "")
        return Member(name, group, ", ".join(traits + _flags(block)), description, shape, _said(note, "object", self._doer))

    def _of_type(self, type_, group, notes):
        """The shape of the objects within an attribute, whose members have names, types and the notes' descriptions."""
        if isinstance(type_, str):
            return None
        kind, inner = type_
        if kind != "object":
            return self._of_type(inner, group, notes)
        members = [self._object_member(name, t, group, notes.get(name, {})) for name, t in inner.items()]
        return self._number(members)

    def _object_member(self, name, type_, group, note):
        shape = self._of_type(type_, group, note.get("members", {}))
        return Member(name, group, _type_name(type_), note.get("description", ""), shape, _said(note, type_, self._doer))

    def _number(self, members):
        key = tuple(sorted(members, key=lambda member: member.name))
        if key not in self._numbers:
            self._numbers[key] = len(self.members)
            self.members.append(key)
        return self._numbers[key]


def describe(block, notes=None, doer="apply"):
    shapes = Shapes(doer)
    top = shapes.of_block(block, notes)
    paths, nestings = _shortest_paths(shapes, top)
    sections = []
    for shape, path in _described(paths, nestings):
        heading = f'<a id="{_anchor(path)}"></a>\n### Nested Schema for `{".".join(path)}`' if path else "## Schema"
        sections += [heading, *_groups(shapes.members[shape], paths, "{}:" if path else "### {}")]
        if nesting := nestings.get(shape):
            name, depth = nesting.name, len(nesting.levels) + 1
            sections.append(
                f"The objects in each `{name}` have this schema too, to {depth} levels in all counting "
                f"`{'.'.join(path)}`; those of the last level have no `{name}`."
            )
    return "\n\n".join(sections)


@dataclass(frozen=True)
class Nesting:
    """A shape's member that holds the shape again, one level deeper, to `levels` below it."""

    name: str
    levels: tuple


def _shortest_paths(shapes, top):
    """Names each shape that has members after its shallowest use, in the order in which they are described. A shape
    that nests in itself (_nesting) lends its path to its deeper levels, which are described with it."""
    paths, nestings = {top: ()}, {}
    waiting = deque([top])
    while waiting:
        shape = waiting.popleft()
        for member in shapes.members[shape]:
            if member.shape is not None and member.shape not in paths and shapes.members[member.shape]:
                paths[member.shape] = (*paths[shape], member.name)
                waiting.append(member.shape)
                if nesting := _nesting(shapes, member.shape, paths):
                    nestings[member.shape] = nesting
                    paths |= dict.fromkeys(nesting.levels, paths[member.shape])
    return paths, nestings


def _nesting(shapes, first, paths):
    """The member through which `first` holds its own members again, a level deeper each time, to a last level that
    has all of them but that member; None if it has none."""
    for member in shapes.members[first]:
        levels, shape = [], first
        while member.shape is not None and member.shape not in paths and member.shape not in levels:
            inner = shapes.members[member.shape]
            others = _others(shapes.members[shape], member.name)
            if not others or _others(inner, member.name) != others:
                break
            shape = member.shape
            levels.append(shape)
            deeper = [other for other in inner if other.name == member.name]
            if not deeper:
                return Nesting(member.name, tuple(levels))
            if _without_shape(deeper[0]) != _without_shape(member):
                break
            member = deeper[0]
    return None


def _others(members, name):
    return [member for member in members if member.name != name]


def _without_shape(member):
    return member.name, member.group, member.traits, member.description, member.said


def _described(paths, nestings):
    """The shapes that have a section of their own, with their paths: all but the deeper levels of a nesting."""
    levels = {shape for nesting in nestings.values() for shape in nesting.levels}
    return [(shape, path) for shape, path in paths.items() if shape not in levels]


def _groups(members, paths, heading):
    for group in GROUPS:
        lines = [_line(member, paths) for member in members if member.group == group]
        if lines:
            yield heading.format(group)
            yield "\n".join(lines)


def _line(member, paths):
    description = plain(member.description)
    if member.said and description and description[-1] not in ".!?:;":
        description += "."
    parts = [f"- `{member.name}` ({member.traits})", description, *member.said]
    if path := paths.get(member.shape):
        parts.append(f"(see [`{'.'.join(path)}`](#{_anchor(path)}))")
    return " ".join(part for part in parts if part)


def undescribed(block, notes=None):
    """The dotted paths of the attributes, blocks and members of object types that have no description, each where
    the page describes it: a shape that recurs, at its shallowest use."""
    shapes = Shapes()
    for shape, path in _described(*_shortest_paths(shapes, shapes.of_block(block, notes))):
        for member in shapes.members[shape]:
            if not member.description.strip():
                yield ".".join((*path, member.name))


REPLACES = "Changing it replaces the object."


def _said(note, type_, doer="apply"):
    """What a change of the member does that a plan does not show, whether a change of it replaces the object, and the
    values that it takes, each a sentence."""
    said = [plain(note["note"])] if note.get("note", "").strip() else []
    if note.get("replaces"):
        said.append(REPLACES)
    if values := note.get("values"):
        said.append(_accepted(values, type_))
    if asked := note.get("asked"):
        said.append(_asked(asked, doer))
    return tuple(said)


# The words of a check that a value must not be empty, which say all that the others' "empty or" would.
NOT_BLANK = {"not empty", "not zero", "set", "true"}


def _asked(asked, doer="apply"):
    """What the apply checks before any request, of the whole and of each element, as one sentence."""
    of_whole = [rule["words"] for rule in asked if not rule.get("of_elements")]
    of_each = [rule["words"] for rule in asked if rule.get("of_elements")]
    parts = [f"a value that is {_all(of_whole)}" if of_whole else "", f"elements that are {_all(of_each)}" if of_each else ""]
    return f"Before any request, the {doer} takes only {' and '.join(part for part in parts if part)}."


# The words of a check of a length, each of which an empty value passes.
LENGTH = re.compile(r"^(?:empty or )?of (?:(\d+) to (\d+)|at most ()(\d+)|at least (\d+)()|exactly (\d+)) (bytes|entries)$")


def _length(low, high, unit):
    if low == 0:
        return f"of at most {high} {unit}"
    if high is None:
        return f"empty or of at least {low} {unit}"
    return f"empty or of exactly {low} {unit}" if low == high else f"empty or of {low} to {high} {unit}"


def _narrowed(words):
    """The checks of a length, of the same unit, as the one range that they leave, where they leave one: two rows that
    carry the value into records of different bounds say "of 2 to 62 bytes", not "of 2 to 63 bytes and of 2 to 62
    bytes"."""
    ranges = {}
    for word in words:
        if match := LENGTH.match(word):
            groups = match.groups()
            low = next((int(g) for g in (groups[0], groups[4], groups[6]) if g), 0)
            high = next((int(g) for g in (groups[1], groups[3], groups[6]) if g), None)
            ranges.setdefault(groups[7], []).append((low, high))
    merged = {}
    for unit, found in ranges.items():
        low = max(low for low, _ in found)
        highs = [high for _, high in found if high is not None]
        high = min(highs) if highs else None
        if len(found) > 1 and (high is None or low <= high):
            merged[unit] = _length(low, high, unit)
    narrowed = []
    for word in words:
        match = LENGTH.match(word)
        unit = match.group(8) if match else None
        if unit not in merged:
            narrowed.append(word)
        elif merged[unit] not in narrowed:
            narrowed.append(merged[unit])
    return narrowed


def _positive_floor(word):
    """Whether the words of a check are those of a least value above zero."""
    try:
        return word.startswith("no less than ") and float(word.removeprefix("no less than ")) > 0
    except ValueError:
        return False


def _joined_by_condition(words):
    """The checks under the same condition as one: "not empty and of at most 256 bytes where `protocol` is `HTTP`",
    with the condition said once."""
    heads = {}
    for word in words:
        head, where, condition = word.partition(" where ")
        heads.setdefault(condition if where else word, []).append(head)
    joined = []
    for word in words:
        head, where, condition = word.partition(" where ")
        if not where:
            joined.append(word)
        elif heads[condition][0] == head:
            joined.append(f"{' and '.join(heads[condition])} where {condition}")
    return joined


def _all(words):
    words = _joined_by_condition(_narrowed(words))
    if NOT_BLANK.intersection(words):
        words = [w.removeprefix("empty or ").removeprefix("zero or ") for w in words]
    words = list(dict.fromkeys(words))
    if "not zero" in words and any(_positive_floor(word) for word in words):
        words.remove("not zero")  # "No less than 1" says it already.
    return words[0] if len(words) == 1 else ", ".join(words[:-1]) + " and " + words[-1]


def unsaid(notes, path=()):
    """The dotted paths of the members whose record has a check that nobody has put into words."""
    for name, note in (notes or {}).items():
        if any(not rule["words"] for rule in note.get("asked", [])):
            yield ".".join((*path, name))
        yield from unsaid(note.get("members"), (*path, name))


def _accepted(values, type_):
    if values.get("of_elements") and not isinstance(type_, str):
        type_ = type_[1]
    shown = ", ".join(f"`{value if type_ == 'number' else _text(value)}`" for value in values["accepted"])
    whose = " of each element" if values.get("of_elements") else ""
    case = ", in any letter case" if values.get("any_case") else ""
    return f"Accepted values{whose}{case}: {shown}."


def _text(value):
    """A text as it is, unless a reader could not tell where it begins or ends."""
    return json.dumps(value) if not value or value != value.strip() or "`" in value else value


def plain(description):
    """On one line, and with no "<" outside code that Markdown would take for a tag."""
    pieces = " ".join(description.split()).split("`")
    pieces[::2] = [piece.replace("<", "&lt;") for piece in pieces[::2]]
    return "`".join(pieces)


def _anchor(path):
    return "--".join(("nested", *path))


def _flags(definition):
    return [flag.title() for flag in ("sensitive", "deprecated") if definition.get(flag)]


def _type_name(type_):
    if isinstance(type_, str):
        return "Boolean" if type_ == "bool" else type_.title()
    kind, inner = type_
    return "Object" if kind == "object" else f"{kind.title()} of {_type_name(inner)}"
