"""Describes a block's schema in Markdown. A shape that recurs is described once, and every use links to it; a shape
that nests in itself is described once for all its levels."""

import json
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
    "replaces": true, "values": {"accepted": [...], "any_case": ..., "of_elements": ...}, "note": ..., "asked": "Before
    any request, the apply takes only ...", "unsaid": true, "members": {...}}}, "asked" as the build words it."""

    def __init__(self):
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
        return Member(name, group, ", ".join(traits), description, shape, _said(note, attribute["type"]))

    def _nested_block(self, name, nested, note):
        traits = [{"list": "Block List", "set": "Block Set", "map": "Block Map"}.get(nested["nesting_mode"], "Block")]
        traits += [f"{key[:3].title()}: {nested[key]}" for key in ("min_items", "max_items") if key in nested]
        block = nested["block"]
        shape = self.of_block(block, note.get("members", {}))
        groups = {member.group for member in self.members[shape]}
        group = "Required" if nested.get("min_items") else "Read-Only" if groups == {"Read-Only"} else "Optional"
        description = block.get("description", "")
        return Member(name, group, ", ".join(traits + _flags(block)), description, shape, _said(note, "object"))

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
        return Member(name, group, _type_name(type_), note.get("description", ""), shape, _said(note, type_))

    def _number(self, members):
        key = tuple(sorted(members, key=lambda member: member.name))
        if key not in self._numbers:
            self._numbers[key] = len(self.members)
            self.members.append(key)
        return self._numbers[key]


def describe(block, notes=None):
    shapes = Shapes()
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


def _said(note, type_):
    """What a change of the member does that a plan does not show, whether a change of it replaces the object, the
    values that it takes, and what its checks take, each a sentence. The build words the last in full ("Before any
    request, the apply takes only ..."), from the checks themselves."""
    said = [plain(note["note"])] if note.get("note", "").strip() else []
    if note.get("replaces"):
        said.append(REPLACES)
    if values := note.get("values"):
        said.append(_accepted(values, type_))
    if asked := note.get("asked"):
        said.append(asked)
    return tuple(said)


def unsaid(notes, path=()):
    """The dotted paths of the members whose record has a check that nobody has put into words."""
    for name, note in (notes or {}).items():
        if note.get("unsaid"):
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
