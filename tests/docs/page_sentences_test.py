"""Each sentence of a page that a value must not be empty or zero ("Before any request, the apply takes only a value
that is not empty ...") holds as a user finds it: the type's example, with that value made empty or zero (or the
prefix alone, where the sentence says that it is read as empty), fails its apply through Terraform against a sandbox
of its own (a data source's read fails at plan or, where it waits for a resource, at apply), and the sandbox saw what
the sentence says went first: no request before a refusal "Before any request", and no write before one "Before it
writes anything" (or "After it reads ..."). Only the block is planned and applied (`-target`), after what it refers
to, and the apply from the saved plan, so that the requests that the sandbox sees then are the block's own: those of
its plan (a look-up, say) are not the apply's. A sentence whose check the attribute's request does
not run, as that of a record that the request carries unchecked, or of a value that the callback takes as not given,
fails the table.

The example gives the rest of the configuration. An attribute at the top of the schema is set where the example leaves
it out; one inside a block only where the example writes it.

    SENTENCES='resources/dns_*'   takes only the pages whose path under docs/ matches, a shell pattern
    SENTENCE_JOBS=4               cases run side by side
    PROVIDER, SANDBOX             the provider, and the sandbox program
"""

import fnmatch
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
from collections import Counter
from concurrent.futures import ThreadPoolExecutor
from dataclasses import dataclass
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from copied_examples_test import EXAMPLES, ROOT, Copies, Failed, Sandbox  # noqa: E402

DOCS = ROOT / "docs"
EXAMPLE_FILES = {"resources": "resource.tf", "data-sources": "data-source.tf"}
KEYWORDS = {"resources": "resource", "data-sources": "data"}

MEMBER = re.compile(r"^- `(\w+)` \((String|Number)[^)]*\)(.*)$")
# A value refused where it is blank, under no condition, and what may go before the refusal.
SENTENCE = re.compile(
    r"(Before any request|Before it writes anything|After it reads [^,]+), the (?:apply|create|read) takes only "
    r"a value that is not (empty|zero)(.*?)\.(?: |$)"
)
PREFIX_ALONE = re.compile(r"reads the prefix `(\w+)` alone as empty")
REFERENCE = re.compile(r"\b((?:data\.)?orbisk_\w+\.\w+)\b")
READS = ("GET", "HEAD")
SECTION = re.compile(r"^### Nested Schema for `([\w.]+)`$")


@dataclass(frozen=True)
class Case:
    page: str  # Under docs/.
    path: tuple  # Of the member's blocks, then the member.
    blank: str  # As the configuration writes it.
    before: str = "request"  # What the sentence says that nothing of goes before the refusal: "request" or "write".

    @property
    def folder(self):
        kind, page = self.page.split("/")
        return f"{kind}/orbisk_{page.removesuffix('.md')}"

    def __str__(self):
        return f"{self.page} `{'.'.join(self.path)}`"


def sentences(page):
    """The members of the page whose value the page says is refused blank, each as a Case."""
    section = ()
    for line in (DOCS / page).read_text().splitlines():
        if line == "## Schema":
            section = ()
        elif found := SECTION.match(line):
            section = tuple(found[1].split("."))
        elif (member := MEMBER.match(line)) and (said := SENTENCE.search(member[3])) and " where " not in said[3]:
            before = "request" if said[1] == "Before any request" else "write"
            yield Case(page, (*section, member[1]), '""' if member[2] == "String" else "0", before)
            if prefix := PREFIX_ALONE.search(said[3]):
                yield Case(page, (*section, member[1]), f'"{prefix[1]}"', before)


def blanked(text, type_name, keyword, case):
    """The example's text with the member written blank in the first block of the type that writes it, or, for a member
    at the top of the schema, set blank in the first block, and that block's address; None where no block has a line of
    it to rewrite. Blocks are followed by their braces, one to a line, as the examples write them."""
    lines = text.splitlines()
    header = re.compile(rf'^{keyword} "{type_name}" "(\w+)" \{{\s*$')
    starts = [index for index, line in enumerate(lines) if header.match(line)]

    def address(start):
        return ("data." if keyword == "data" else "") + f"{type_name}.{header.match(lines[start])[1]}"

    for start in starts:
        if (index := _written(lines, start, case.path)) is not None:
            if lines[index].split("=", 1)[1].strip().startswith("<<") or lines[index].rstrip()[-1:] in "[{(,":
                return None  # A value over several lines.
            lines[index] = lines[index].split("=", 1)[0] + "= " + case.blank
            return "\n".join(lines) + "\n", address(start)
    if not starts or len(case.path) > 1:
        return None
    lines.insert(starts[0] + 1, f"  {case.path[0]} = {case.blank}")
    return "\n".join(lines) + "\n", address(starts[0])


def referred(text, address):
    """The other blocks that the block at that address refers to, which Terraform applies before it."""
    keyword, type_name, name = (["resource", *address.split(".")] if not address.startswith("data.")
                                else ["data", *address.split(".")[1:]])
    block = re.search(rf'^{keyword} "{type_name}" "{name}" \{{\n(.*?)^\}}', text, re.M | re.S)
    return sorted({found for found in REFERENCE.findall(block[1]) if found != address}) if block else []


def _written(lines, start, path):
    """The index of the line that writes the member of that path in the block that begins at `start`, if any."""
    *blocks, name = path
    stack = []
    for index in range(start + 1, len(lines)):
        line = lines[index]
        if re.match(r"^\s*\}\s*$", line):
            if not stack:
                return None
            stack.pop()
        elif opened := re.match(r"^\s*(\w+)\s*(?:=\s*)?\{\s*$", line):
            stack.append(opened[1])
        elif stack == blocks and re.match(rf"^\s*{name}\s*=", line):
            return index
    return None


def chosen(page):
    return fnmatch.fnmatchcase(page, os.environ.get("SENTENCES", "*"))


class PageSentences(Copies, unittest.TestCase):
    def setUp(self):
        self.make_scratch()
        self.environment["TF_IN_AUTOMATION"] = "1"

    def run_case(self, case):
        """Why the case fails the table, or None where Terraform refuses the blank value, and the sandbox saw nothing go
        before the refusal that the sentence says does not."""
        kind = case.page.split("/")[0]
        example = EXAMPLES / case.folder / EXAMPLE_FILES[kind]
        rewritten = blanked(example.read_text(), "orbisk_" + Path(case.page).stem, KEYWORDS[kind], case)
        if rewritten is None:
            return None  # Nothing of the example to rewrite: the case says nothing.
        text, address = rewritten
        copy = self.copy(case.folder)
        (copy / example.name).write_text(text)
        try:
            with Sandbox(os.environ["SANDBOX"]) as sandbox:
                environment = {**self.environment, **sandbox.environment, "no_proxy": "127.0.0.1"}

                def terraform(*command):
                    return subprocess.run(["terraform", *command, "-no-color", "-input=false"], cwd=copy,
                                          env=environment, capture_output=True, text=True, timeout=120)

                run = terraform("init", "-backend=false")
                if run.returncode:
                    return f"{case}: init fails\n{run.stdout + run.stderr}"
                first = referred(text, address)
                if first:
                    (copy / example.name).write_text(example.read_text())
                    run = terraform("apply", "-auto-approve", *(f"-target={block}" for block in first))
                    if run.returncode:
                        return f"{case}: what it refers to fails\n{run.stdout + run.stderr}"
                    (copy / example.name).write_text(text)
                setup = sandbox.requests()
                # What the block refers to is not read again, but for a data source, which every plan reads.
                unread = ["-refresh=false"] if first else []
                run = terraform("plan", f"-target={address}", "-out=blank.tfplan", *unread)
                seen = Counter(sandbox.requests()[len(setup):]) - Counter(setup)  # A data source's read is the plan's.
                if run.returncode == 0:
                    # The apply's requests are its own: what it refers to is as the plan left it. A data source that
                    # waits for a resource is read at apply.
                    planned = sandbox.requests()
                    run = terraform("apply", "blank.tfplan")
                    if run.returncode == 0:
                        return f"{case}: the apply takes {case.blank}, which the page says it refuses"
                    seen = Counter(sandbox.requests()[len(planned):])
                own = list(seen.elements())
                went = [request for request in own if case.before == "request" or request.split()[0] not in READS]
                if went:
                    return (f"{case}: the sandbox saw {went[0]} (and {len(went) - 1} more) before the refusal of "
                            f"{case.blank}, which the page says goes before any {case.before}")
                return None
        except (Failed, subprocess.TimeoutExpired) as failure:
            return f"{case}: {failure}"
        finally:
            shutil.rmtree(copy, ignore_errors=True)

    def test_a_value_that_a_page_says_is_refused_blank_is_refused(self):
        pages = sorted(str(page.relative_to(DOCS)) for kind in EXAMPLE_FILES for page in (DOCS / kind).glob("*.md"))
        cases = [case for page in pages if chosen(page) for case in sentences(page)]
        self.assertTrue(cases, f"no page sentence under {os.environ.get('SENTENCES', '*')}")
        with ThreadPoolExecutor(int(os.environ.get("SENTENCE_JOBS", 4))) as pool:
            problems = [problem for problem in pool.map(self.run_case, cases) if problem]
        if problems:
            self.fail(f"{len(problems)} of {len(cases)} page sentences are not so:\n" + "\n".join(problems))


class Rewriting(unittest.TestCase):
    """The rewriting of an example that each case makes."""

    TEXT = '''resource "orbisk_dns_zone" "primary" {
  zone = "example.net"
}

resource "orbisk_dns_zone" "secondary" {
  zone = "example.org"
  masters = ["192.0.2.1"]

  tsig_key {
    name   = "transfer"
    secret = var.transfer_secret
  }
}
'''

    def test_a_member_is_written_blank_where_the_example_writes_it(self):
        def zone(*path):
            found = blanked(self.TEXT, "orbisk_dns_zone", "resource", Case("resources/dns_zone.md", path, '""'))
            return found and found[0]

        self.assertEqual(blanked(self.TEXT, "orbisk_dns_zone", "resource", Case("x.md", ("masters",), "[]"))[1],
                         "orbisk_dns_zone.secondary")
        self.assertIn('    name   = ""\n', zone("tsig_key", "name"))
        self.assertIn('    name   = "transfer"\n', zone("zone"))
        self.assertIn('"primary" {\n  zone = ""\n', zone("zone"))
        self.assertIn('"primary" {\n  comment = ""\n', zone("comment"))  # Set where the example leaves it out.
        self.assertIsNone(zone("tsig_key", "algorithm"))  # Not inside a block that the example leaves out.
        self.assertIsNone(blanked(self.TEXT, "orbisk_dns_record", "resource", Case("x.md", ("name",), '""')))

    def test_the_cases_are_the_sentences_of_a_blank_value_under_no_condition(self):
        page = Path(tempfile.mkdtemp()) / "page.md"
        page.write_text(
            "## Schema\n"
            "- `port` (Number) The port. Before any request, the apply takes only a value that is not zero and no "
            "greater than 9.\n"
            "- `path` (String) Before any request, the apply takes only a value that is not empty where `tls` is set.\n"
            "- `kind` (String) Before any request, the apply takes only a value that is empty or one of `a`.\n"
            "- `group` (Number) Before any request, the create takes only a value that is not zero.\n"
            "### Nested Schema for `rule.match`\n"
            "- `name` (String, Sensitive) Before any request, the read takes only a value that is not empty.\n"
            "- `policy` (String) After it reads the configuration's latest version, the read takes only a value that "
            "is not empty.\n"
            "- `product` (String) Before it writes anything, the apply takes only a value that is not empty, and reads "
            "the prefix `prd_` alone as empty.\n"
        )
        found = list(sentences(page))
        self.assertEqual(
            [(case.path, case.blank, case.before) for case in found],
            [(("port",), "0", "request"), (("group",), "0", "request"), (("rule", "match", "name"), '""', "request"),
             (("rule", "match", "policy"), '""', "write"), (("rule", "match", "product"), '""', "write"),
             (("rule", "match", "product"), '"prd_"', "write")],
        )

    def test_a_block_is_applied_after_the_blocks_that_it_refers_to(self):
        text = ('data "orbisk_x" "d" {\n}\n\n'
                'resource "orbisk_y" "r" {\n  a = data.orbisk_x.d.id\n  b = orbisk_z.z.id\n}\n')
        self.assertEqual(referred(text, "orbisk_y.r"), ["data.orbisk_x.d", "orbisk_z.z"])
        self.assertEqual(referred(text, "data.orbisk_x.d"), [])


if __name__ == "__main__":
    unittest.main()
