"""Tests of scripts/docs/. PROVIDER names the executable with the types of tests/core/provider/."""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "scripts/docs"))

import generate  # noqa: E402
import reference  # noqa: E402


def block(attributes=None, **nested):
    return {
        "attributes": attributes or {},
        "block_types": {name: {"nesting_mode": "list", "block": inner} for name, inner in nested.items()},
    }


class Reference(unittest.TestCase):
    def test_members_are_grouped_with_their_traits(self):
        schema = block(
            {
                "zone": {"type": "string", "required": True, "description": "As in <name>\n  or `<name>`."},
                "token": {"type": "string", "optional": True, "computed": True, "sensitive": True, "deprecated": True},
                "names": {"type": ["list", ["object", {"ttl": ["set", "number"]}]], "computed": True},
            },
            key=block({"on": {"type": "bool", "optional": True}}),
            empty=block(),
        )
        schema["block_types"]["key"] |= {"min_items": 1, "max_items": 2}
        self.assertEqual(
            [line for line in reference.describe(schema).splitlines() if line],
            [
                "## Schema",
                "### Required",
                "- `key` (Block List, Min: 1, Max: 2) (see [`key`](#nested--key))",
                "- `zone` (String) As in &lt;name> or `<name>`.",
                "### Optional",
                "- `empty` (Block List)",
                "- `token` (String, Sensitive, Deprecated)",
                "### Read-Only",
                "- `names` (List of Object) (see [`names`](#nested--names))",
                '<a id="nested--key"></a>',
                "### Nested Schema for `key`",
                "Optional:",
                "- `on` (Boolean)",
                '<a id="nested--names"></a>',
                "### Nested Schema for `names`",
                "Read-Only:",
                "- `ttl` (Set of Number)",
            ],
        )

    def test_the_members_of_an_object_type_take_their_descriptions_from_the_notes(self):
        record = ["object", {"name": "string", "targets": ["set", ["object", {"port": "number"}]]}]
        schema = block(
            {
                "records": {"type": ["list", record], "computed": True, "description": "The records."},
                "other": {"type": ["list", record], "computed": True, "description": "More records."},
            },
            rule=block({"record": {"type": record, "optional": True, "description": "In the rule."}}),
        )
        targets = {"description": "Where it points.", "members": {"port": {"description": "The <port>."}}}
        notes = {
            "records": {"members": {"name": {"description": "The name."}, "targets": targets}},
            "rule": {"members": {"record": {"members": {"name": {"description": "The rule's name."}}}}},
        }
        text = reference.describe(schema, notes)
        self.assertIn("- `name` (String) The name.", text)
        link = "(see [`records.targets`](#nested--records--targets))"
        self.assertIn(f"- `targets` (Set of Object) Where it points. {link}", text)
        self.assertIn("- `port` (Number) The &lt;port>.", text)
        self.assertIn("- `name` (String) The rule's name.", text)
        # The same type, described otherwise or not at all, is another shape.
        self.assertIn("### Nested Schema for `other`", text)
        self.assertIn("### Nested Schema for `rule.record`", text)
        self.assertEqual(text.count("The name."), 1)

    def test_a_page_says_what_a_change_does_and_which_values_are_taken(self):
        values = {"accepted": ["alert", "abort", ""], "any_case": False, "of_elements": False}
        schema = block(
            {
                "action": {"type": "string", "required": True, "description": "What to do"},
                "code": {"type": "number", "optional": True},
                "codes": {"type": ["set", "number"], "optional": True, "description": "The codes."},
                "contact": {"type": ["set", "string"], "required": True, "description": "Who hears of it"},
                "zone": {"type": "string", "required": True, "description": "The zone."},
            },
            rule=block({"network": {"type": "string", "optional": True, "description": "Where."}}),
        )
        notes = {
            "action": {"values": values},
            "code": {"values": {"accepted": ["301", "302"]}},
            "codes": {"values": {"accepted": ["1", "2"], "of_elements": True}},
            "contact": {"note": "A change of it alone\n plans nothing: it travels with the next <activation>."},
            "zone": {"replaces": True},
            "rule": {"members": {"network": {"replaces": True, "values": {"accepted": ["p", "s"], "any_case": True}}}},
        }
        lines = [line for line in reference.describe(schema, notes).splitlines() if line.startswith("- ")]
        self.assertEqual(
            lines,
            [
                "- `action` (String) What to do. Accepted values: `alert`, `abort`, `\"\"`.",
                "- `contact` (Set of String) Who hears of it. A change of it alone plans nothing: it travels with the "
                "next &lt;activation>.",
                "- `zone` (String) The zone. Changing it replaces the object.",
                "- `code` (Number) Accepted values: `301`, `302`.",
                "- `codes` (Set of Number) The codes. Accepted values of each element: `1`, `2`.",
                "- `rule` (Block List) (see [`rule`](#nested--rule))",
                "- `network` (String) Where. Changing it replaces the object. Accepted values, in any letter case: "
                "`p`, `s`.",
            ],
        )
        # Members that differ only in what the page says of them are not one shape.
        kind = {"kind": {"type": "string", "optional": True}}
        twins = block(first=block(kind), second=block(kind))
        text = reference.describe(twins, {"second": {"members": {"kind": {"replaces": True}}}})
        self.assertEqual(text.count("### Nested Schema for"), 2)

    def test_a_page_says_what_the_checks_take_as_the_build_words_it(self):
        schema = block(
            {
                "port": {"type": "number", "required": True, "description": "The port"},
                "path": {"type": "string", "optional": True, "description": "The path."},
            }
        )
        # The build words the sentence from the checks themselves; the page takes it as it stands.
        taken = "Before any request, the read takes only a value that is no less than 10 and no greater than 99."
        notes = {"port": {"asked": taken, "replaces": True}, "path": {"note": "Sent as given."}}
        lines = [line for line in reference.describe(schema, notes).splitlines() if line.startswith("- ")]
        self.assertEqual(
            lines,
            [
                f"- `port` (Number) The port. {reference.REPLACES} {taken}",
                "- `path` (String) The path. Sent as given.",
            ],
        )
        # A check whose words nobody has given is a gap of the page.
        unsaid = {"port": {"unsaid": True}, "rule": {"members": {"name": {"unsaid": True, "asked": taken}}}}
        self.assertEqual(list(reference.unsaid(unsaid)), ["port", "rule.name"])

    def test_what_a_page_leaves_undescribed_is_named(self):
        rule = block({"name": {"type": "string"}, "port": {"type": "number", "description": "The port."}})
        rule["description"] = "A rule."
        schema = block(
            {
                "zone": {"type": "string", "description": "The zone."},
                "ttl": {"type": "number", "description": " "},
                "records": {"type": ["list", ["object", {"name": "string"}]]},
            },
            rule=rule,
            host=block({"name": {"type": "string", "description": "The host."}}),
        )
        self.assertEqual(list(reference.undescribed(schema)), ["host", "records", "ttl", "records.name", "rule.name"])
        notes = {"records": {"members": {"name": {"description": "The record's name."}}}}
        self.assertEqual(list(reference.undescribed(schema, notes)), ["host", "records", "ttl", "rule.name"])

    def test_each_page_with_a_gap_is_named_with_its_gaps(self):
        described = {"type": "string", "description": "The zone."}
        plugin_id = {"type": "string", "optional": True, "computed": True}
        schema = {
            "provider": {"block": block({"host": {"type": "string"}, "zone": described})},
            "resource_schemas": {
                "orbisk_zone": {"block": block({"id": plugin_id, "zone": described}) | {"description": "A zone."}},
                "orbisk_record": {"block": block({"id": {"type": "string", "computed": True}, "zone": described})},
            },
            "data_source_schemas": {"orbisk_zone": {"block": block({"zone": {"type": "string"}})}},
        }
        self.assertEqual(
            {str(page): gaps for page, gaps in generate.unexplained(schema)},
            {
                "index.md": ["`host`"],
                "resources/record.md": ["no opening sentence", "`id`"],
                "data-sources/zone.md": ["no opening sentence", "`zone`"],
            },
        )

    def test_a_recurring_shape_is_described_once(self):
        shape = block({"width": {"type": "number", "optional": True}})
        for _ in range(10):
            shape = block(first=shape, second=shape, third=shape)
        text = reference.describe(shape)
        anchors = re.findall(r'<a id="(.+)">', text)
        self.assertEqual(len(anchors), 10)
        self.assertEqual(text.count("`width`"), 1)
        self.assertEqual(set(re.findall(r"\(#(.+?)\)", text)), set(anchors))

    def test_a_type_that_nests_in_itself_is_described_once_with_its_depth(self):
        def tree(depth, leaf_note="The name."):
            node = ["object", {"name": "string"}]
            notes = {"name": {"description": leaf_note}}
            for _ in range(depth - 1):
                node = ["object", {"name": "string", "subs": ["list", node]}]
                notes = {"name": {"description": "The name."}, "subs": {"description": "Below.", "members": notes}}
            return node, notes

        node, notes = tree(4)
        schema = block({"nodes": {"type": ["list", node], "computed": True, "description": "The tree."}})
        text = reference.describe(schema, {"nodes": {"members": notes}})
        self.assertEqual(re.findall(r"### Nested Schema for `(.+)`", text), ["nodes"])
        self.assertIn("- `subs` (List of Object) Below. (see [`nodes`](#nested--nodes))", text)
        self.assertIn("to 4 levels in all counting `nodes`; those of the last level have no `subs`.", text)
        self.assertEqual(list(reference.undescribed(schema, {"nodes": {"members": notes}})), [])
        self.assertEqual(list(reference.undescribed(schema)), ["nodes.name", "nodes.subs"])
        # A level that is described otherwise is not the same schema, and keeps its section.
        _, notes = tree(4, leaf_note="The leaf's name.")
        text = reference.describe(schema, {"nodes": {"members": notes}})
        self.assertEqual(text.count("### Nested Schema for"), 4)
        self.assertIn("The leaf's name.", text)
        self.assertNotIn("levels in all", text)

    def test_shapes_that_differ_only_deep_down_stay_apart(self):
        def holding(description):
            return block(inner=block({"width": {"type": "number", "optional": True, "description": description}}))

        text = reference.describe(block(image=holding("In pixels."), video=holding("In percent.")))
        self.assertIn("In pixels.", text)
        self.assertIn("In percent.", text)


class Commands(unittest.TestCase):
    def setUp(self):
        self.project = Path(self.enterContext(tempfile.TemporaryDirectory()))
        shutil.copytree(ROOT / "examples/provider", self.project / "examples/provider")
        self.write(
            "examples/resources/orbisk_note/resource.tf",
            'resource "orbisk_note" "a" {\n  name = file("${path.module}/name.json")\n}\n',
        )
        self.write("examples/resources/orbisk_note/name.json", '{"a": 1}\n')
        self.write("examples/resources/orbisk_note/import.sh", "terraform import orbisk_note.a a\n")
        # What the build's schema step leaves beside a provider; the notes' provider has none, so it is written here.
        self.provider = self.project / "bin/terraform-provider-orbisk"
        self.provider.parent.mkdir()
        self.provider.symlink_to(os.environ["PROVIDER"])
        page_notes = {"name": {"replaces": True}, "text": {"note": "It travels with the next change of `name`."}}
        uncarried = {"resource_schemas": {"orbisk_note": page_notes}}
        self.write("bin/terraform-provider-orbisk.descriptions.json", json.dumps(uncarried))

    def write(self, name, text):
        (self.project / name).parent.mkdir(parents=True, exist_ok=True)
        (self.project / name).write_text(text)

    def script(self, name, *arguments):
        command = [sys.executable, "-B", ROOT / "scripts/docs" / name, self.provider, *arguments]
        return subprocess.run(command, capture_output=True, text=True)

    def generate(self, *arguments):
        return self.script("generate.py", "--project", self.project, *arguments)

    def test_pages_are_written_checked_and_cleared_away(self):
        self.write("docs/guides/start.md", "# Getting started\n")
        self.write("docs/resources/retired.md", "# orbisk_retired\n")
        self.assertIn("docs/resources/retired.md", self.generate("--check").stderr)
        self.assertEqual(self.generate().stderr, "")
        self.assertEqual(self.generate("--check").returncode, 0)

        page = (self.project / "docs/resources/note.md").read_text()
        shown = ('resource "orbisk_note" "a"', '`name.json`, beside it:\n\n```json\n{"a": 1}\n```')
        for expected in (*shown, "- `name` (String)", "terraform import orbisk_note.a a"):
            self.assertIn(expected, page)
        self.assertRegex(page, r"### Read-Only\n\n- `id` \(String\)")
        index = (self.project / "docs/index.md").read_text()
        self.assertIn("(resources/note.md)", index)
        self.assertIn("[Getting started](guides/start.md)", index)
        for credential in ("access_token", "client_secret", "client_token"):
            self.assertIn(f"`{credential}` (String, Sensitive)", index)
        self.assertFalse((self.project / "docs/resources/retired.md").exists())
        self.assertEqual((self.project / "docs/guides/start.md").read_text(), "# Getting started\n")

        self.write("examples/resources/orbisk_note/import.sh", "terraform import orbisk_note.a b\n")
        check = self.generate("--check")
        self.assertEqual((check.returncode, check.stderr.splitlines()[1:]), (1, ["  docs/resources/note.md"]))

    def test_a_page_that_leaves_unsaid_what_a_change_does_is_stale(self):
        self.assertEqual(self.generate().stderr, "")
        page = self.project / "docs/resources/note.md"
        said = [line for line in page.read_text().splitlines() if line.startswith(("- `name`", "- `text`"))]
        self.assertEqual(
            said,
            [
                "- `name` (String) The note's name, unique in the diary. Changing it replaces the object.",
                "- `text` (String) What the note says. It travels with the next change of `name`.",
            ],
        )
        for sentence in (" Changing it replaces the object.", " It travels with the next change of `name`."):
            self.generate()
            page.write_text(page.read_text().replace(sentence, ""))
            check = self.generate("--check")
            self.assertEqual((check.returncode, check.stderr.splitlines()[1:]), (1, ["  docs/resources/note.md"]))

    def test_examples_that_are_missing_or_wrong_are_named(self):
        self.write("examples/data-sources/orbisk_note/data-source.tf", 'data "orbisk_note" "a" {\n  nme = "a"\n}\n')
        self.write("examples/data-sources/orbisk_cached_note/data-source.tf", "# Nothing yet.\n")
        run = self.script("validate_examples.py", self.project / "examples")
        self.assertEqual(run.returncode, 1)
        self.assertIn("orbisk_framework_note/data-source.tf is missing", run.stderr)
        self.assertIn("does not show orbisk_cached_note", run.stderr)
        self.assertIn("orbisk_note: data-source.tf:2: Unsupported argument", run.stderr)
        self.assertNotIn("examples/resources", run.stderr)

    def test_a_resource_that_says_nothing_of_import_is_named(self):
        (self.project / "examples/resources/orbisk_note/import.sh").unlink()
        run = self.script("validate_examples.py", self.project / "examples")
        self.assertIn("orbisk_note has no import.sh, nor an import.md", run.stderr)
        self.write("examples/resources/orbisk_note/import.md", "This type cannot be imported.\n")
        self.assertNotIn("orbisk_note has", self.script("validate_examples.py", self.project / "examples").stderr)
        self.assertEqual(self.generate().stderr, "")
        self.assertIn("## Import\n\nThis type cannot be imported.\n", (self.project / "docs/resources/note.md").read_text())


if __name__ == "__main__":
    unittest.main()
