#!/usr/bin/env python3
"""Writes the reference in docs/, in the Terraform registry's layout, from the provider's own schema and examples/.
The schema call gives the members of an attribute of object type no descriptions, and no member what its page says
beside its description: which changes replace the object, the values that a check accepts, and what a change does that
a plan does not show. The build leaves those beside the provider, in PROVIDER.descriptions.json.

It owns docs/index.md, docs/resources/ and docs/data-sources/. The guides in docs/guides/ are written by hand.
"""

import argparse
import json
import re
import sys
from itertools import groupby
from pathlib import Path
from string import Template

import reference
from catalogue import KINDS, types_of
from terraform import Terraform

HERE = Path(__file__).resolve().parent
LANGUAGES = {".json": "json"}
NOTICE = "<!-- Written by `make docs` from {}. Do not edit. -->"


def pages(schema, project, uncarried=None):
    """The text of each page, by its path within docs/. `uncarried` gives what the schema call cannot carry, in the
    layout of the schema (uncarried_descriptions)."""
    uncarried = uncarried or {}
    types = types_of(schema)
    index = _index(schema, types, project, uncarried.get("provider", {}))
    return {Path("index.md"): index} | {t.page: _page(t, project / "examples", _notes(uncarried, t)) for t in types}


def uncarried_descriptions(provider):
    """The descriptions of the members of object types, and what a page says of any member beside its description,
    which the build leaves beside the provider, nested as the schema nests them. Without them a page would leave
    unsaid which changes replace the object."""
    file = Path(f"{provider}.descriptions.json")
    if not file.exists():
        sys.exit(f"{file} is missing: the build's schema step writes it beside the provider")
    return json.loads(file.read_text())


def stale(wanted, docs):
    """The pages that are missing, that differ, or whose type is gone."""
    present = {page.relative_to(docs) for kind in KINDS for page in (docs / kind.folder).glob("*.md")}
    current = {page for page, text in wanted.items() if (docs / page).exists() and (docs / page).read_text() == text}
    return sorted((present | wanted.keys()) - current)


def unexplained(schema, uncarried=None):
    """For each page that would leave something unexplained: the page, and what it leaves. The index describes the
    provider block, and opens with a text of its own."""
    uncarried = uncarried or {}
    if gaps := [f"`{path}`" for path in reference.undescribed(schema["provider"]["block"], uncarried.get("provider"))]:
        yield Path("index.md"), gaps
    for type_ in types_of(schema):
        gaps = [] if type_.block.get("description", "").strip() else ["no opening sentence"]
        gaps += [f"`{path}`" for path in reference.undescribed(_with_plain_id(type_.block), _notes(uncarried, type_))]
        gaps += [f"`{path}` (a check of its record that says nothing of what it takes: Says)" for path in
                 reference.unsaid(_notes(uncarried, type_))]
        if gaps:
            yield type_.page, gaps


def update(wanted, docs):
    for page in stale(wanted, docs):
        if page in wanted:
            (docs / page).parent.mkdir(parents=True, exist_ok=True)
            (docs / page).write_text(wanted[page])
        else:
            (docs / page).unlink()


def _notes(uncarried, type_):
    return uncarried.get(type_.kind.schema_key, {}).get(type_.name, {})


def _page(type_, examples, notes):
    example = examples / type_.example
    import_form = example.with_name("import.sh")
    unimportable = example.with_name("import.md")  # Why a type without an import form has none, and what to do.
    sections = [
        f'---\npage_title: "{type_.name} {type_.kind.title} - Orbisk"\nsubcategory: "{type_.product}"\n---',
        NOTICE.format(f"the provider's schema and examples/{type_.example.parent}"),
        f"# {type_.name} ({type_.kind.title})",
        "~> This type is deprecated." if type_.block.get("deprecated") else "",
        reference.plain(type_.block.get("description", "")),
        f"## Example Usage\n\n{_example(example)}" if example.exists() else "",
        reference.describe(_with_plain_id(type_.block), notes),
        f"## Import\n\n{_code('shell', import_form)}" if import_form.exists() else "",
        f"## Import\n\n{unimportable.read_text().strip()}" if unimportable.exists() else "",
    ]
    return "\n\n".join(section for section in sections if section) + "\n"


def _example(file):
    """The example, and each file of its folder that it reads, so that it runs as shown."""
    read = re.findall(r'"\$\{path\.module\}/([^"/]+)"', file.read_text())
    beside = [file.with_name(name) for name in dict.fromkeys(read) if file.with_name(name).is_file()]
    shown = [f"`{other.name}`, beside it:\n\n{_code(LANGUAGES.get(other.suffix, ''), other)}" for other in beside]
    return "\n\n".join([_code("terraform", file), *shown])


def _with_plain_id(block):
    """The `id` that the toolkit adds is published as optional, but is nothing that a user sets."""
    attributes = block.get("attributes", {})
    published = attributes.get("id", {})
    if not (published.get("optional") and published.get("computed")) or published.get("description"):
        return block
    return block | {"attributes": attributes | {"id": {"type": "string", "description": "The ID of this object."}}}


def _index(schema, types, project, notes):
    return Template((HERE / "index.md.in").read_text()).substitute(
        notice=NOTICE.format("scripts/docs/index.md.in"),
        example=_code("terraform", project / "examples/provider/provider.tf"),
        schema=reference.describe(schema["provider"]["block"], notes),
        contents="\n\n".join([*_guides(project / "docs"), *_listing(types)]),
    ).rstrip() + "\n"


def _guides(docs):
    if guides := sorted(docs.glob("guides/*.md")):
        yield "## Guides"
        yield "\n".join(f"- [{_title(guide)}](guides/{guide.name})" for guide in guides)


def _title(guide):
    heading = re.search(r"^# (.+)$", guide.read_text(), re.MULTILINE)
    return heading[1] if heading else guide.stem


def _listing(types):
    if types:
        yield "## Resources and data sources"
    for product, members in groupby(sorted(types, key=lambda t: t.product.lower()), lambda t: t.product):
        yield f"### {product}"
        yield "\n".join(f"- [`{t.name}`]({t.page}) ({t.kind.title.lower()})" for t in members)


def _code(language, file):
    return f"```{language}\n{file.read_text().strip()}\n```"


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("provider", help="the provider's executable")
    parser.add_argument("--check", action="store_true", help="write nothing, and fail if a page is stale")
    parser.add_argument("--project", type=Path, default=HERE.parents[1], help="the folder of docs/ and examples/")
    arguments = parser.parse_args()

    with Terraform(arguments.provider) as terraform:
        schema = terraform.schema()
    uncarried = uncarried_descriptions(arguments.provider)
    wanted = pages(schema, arguments.project, uncarried)
    docs = arguments.project / "docs"
    if not arguments.check:
        update(wanted, docs)
    elif outdated := stale(wanted, docs):
        sys.exit("These pages are stale; run `make docs`:\n" + "\n".join(f"  docs/{page}" for page in outdated))
    if gaps := list(unexplained(schema, uncarried)):
        report = "\n".join(f"  docs/{page}: {', '.join(what)}" for page, what in gaps)
        message = f"These pages leave something unexplained; describe it in the schema:\n{report}"
        sys.exit(message) if arguments.check else print(message, file=sys.stderr)


if __name__ == "__main__":
    main()
