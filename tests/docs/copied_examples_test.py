"""Each folder of examples/, copied on its own, passes `terraform init` from a file-system mirror that holds only the
provider that PROVIDER names, with no other way to install anything: it declares where its provider comes from.

Then each runs as a user runs it, against a sandbox of its own that the program SANDBOX serves: apply, a plan that is
empty, and for a resource the first `terraform import` line of its page's import section, as written, which must take
the object that the apply made, and a plan that changes only what that section names in backticks, then an update,
then destroy. A resource's page without such a line says why it has none. The update has the state hold another value of
each attribute that the configuration or a default sets, that names no object and that a change does not replace, and
applies the configuration unrefreshed: so every update sends the values of the example, which its page says are
taken. The trace logs of the apply and of the update show that every checked field that a create or an update sends is
bound by a row of its type (bound_records.py).

    EXAMPLES='resources/orbisk_dns_*'   takes only the folders whose path under examples/ matches, a shell pattern
    EXAMPLE_JOBS=4                      folders run side by side
    EXAMPLE_STEP_SECONDS=120            the longest that one Terraform command may take
"""

import fnmatch
import json
import os
import re
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import unittest
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

from bound_records import Applies

ROOT = Path(__file__).resolve().parents[2]
EXAMPLES = ROOT / "examples"

SETTINGS = """provider_installation {{
  filesystem_mirror {{
    path    = "{mirror}"
    include = ["registry.terraform.io/orbisk/orbisk"]
  }}
}}
"""

# The folders that do not yet run through every step, each with why. A folder that passes fails the table until it is
# taken off, so that the list only shrinks.
KNOWN_FAILING = {
}


REFUSAL_WARNED = "Warning: The apply will refuse"


def version():
    return re.search(r'kProviderVersion = "(.+)";', (ROOT / "src/core/version.h").read_text())[1]


def platform():
    architecture = subprocess.run(["dpkg", "--print-architecture"], capture_output=True, text=True, check=True)
    return f"linux_{architecture.stdout.strip()}"


def folders():
    """Every folder of examples/ with a configuration, as its path under examples/, but the demo, which runs itself."""
    found = {file.parent.relative_to(EXAMPLES).as_posix() for file in EXAMPLES.rglob("*.tf")}
    return sorted(folder for folder in found if not folder.startswith("demo"))


def chosen(folder):
    return fnmatch.fnmatchcase(folder, os.environ.get("EXAMPLES", "*"))


class Copies:
    """A scratch folder with a mirror of the provider, and copies of example folders in it."""

    def make_scratch(self):
        self.scratch = Path(self.enterContext(tempfile.TemporaryDirectory(prefix="orbisk-copies-")))
        package = self.scratch / f"mirror/registry.terraform.io/orbisk/orbisk/{version()}/{platform()}"
        package.mkdir(parents=True)
        (package / f"terraform-provider-orbisk_v{version()}").symlink_to(Path(os.environ["PROVIDER"]).resolve())
        (self.scratch / "terraform.rc").write_text(SETTINGS.format(mirror=self.scratch / "mirror"))
        self.environment = {
            "PATH": os.environ["PATH"],
            "HOME": str(self.scratch),
            "TF_CLI_CONFIG_FILE": str(self.scratch / "terraform.rc"),
            "CHECKPOINT_DISABLE": "1",
        }

    def copy(self, folder):
        copy = Path(tempfile.mkdtemp(dir=self.scratch))
        shutil.copytree(EXAMPLES / folder, copy, dirs_exist_ok=True)
        return copy


class CopiedExamples(Copies, unittest.TestCase):
    def setUp(self):
        self.make_scratch()

    def init(self, folder):
        """What `terraform init` says in a copy of the folder, or nothing when it succeeds."""
        command = ["terraform", "init", "-input=false", "-no-color", "-backend=false"]
        run = subprocess.run(command, cwd=self.copy(folder), env=self.environment, capture_output=True, text=True)
        return None if run.returncode == 0 else (folder, run.stdout + run.stderr)

    def test_every_folder_initialises_where_it_is_copied(self):
        every = folders()
        self.assertGreater(len(every), 200)
        with ThreadPoolExecutor(4) as pool:
            failures = [failure for failure in pool.map(self.init, every) if failure]
        if failures:
            names = "\n".join(f"  {folder}" for folder, _ in failures)
            self.fail(f"{len(failures)} of {len(every)} folders do not initialise:\n{names}\nThe first:\n{failures[0][1]}")


class Failed(Exception):
    def __init__(self, step, words):
        super().__init__(step, words)
        self.step, self.words = step, words


class Sandbox:
    """The sandbox program, serving until the end of a with statement; its environment points the provider at it."""

    def __init__(self, program):
        self.process = subprocess.Popen([program], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        self.environment = {}
        for line in self.process.stdout:
            if not line.strip():
                break
            name, value = re.fullmatch(r"export (\w+)='(.*)'", line.strip()).groups()
            self.environment[name] = value

    def __enter__(self):
        return self

    def requests(self):
        """Each request that the sandbox saw so far, as its method and target, in their order."""
        self.process.send_signal(signal.SIGUSR2)
        return [line.strip() for line in iter(self.process.stdout.readline, "\n")]

    def __exit__(self, error, *_):
        self.process.send_signal(signal.SIGTERM)
        _, errors = self.process.communicate()
        if self.process.returncode != 0 and not error:
            raise Failed("the sandbox", errors)


def page(folder):
    return ROOT / "docs/resources" / (folder.removeprefix("resources/orbisk_") + ".md")


def import_section(folder):
    """The import section of the folder's page, as a reader sees it, or "" where the page has none."""
    text = page(folder).read_text() if page(folder).exists() else ""
    section = re.search(r"^## Import\n(.*?)(?=^## |\Z)", text, re.M | re.S)
    return section[1] if section else ""


def first_import(folder):
    """The address and the ID of the first `terraform import` line of the page's import section, as a reader would
    copy it, or None where the page shows none."""
    lines = [line for line in import_section(folder).splitlines() if line.startswith("terraform import ")]
    return shlex.split(lines[0])[2:4] if lines else None


def named_on_page(folder):
    """The names in backticks of the import section of the folder's page."""
    return {name.split(".")[0] for name in re.findall(r"`([a-z_][a-z0-9_.]*)`", import_section(folder))}


def another_object(applied, imported, type_name):
    """What tells that the import took another object than the one that the apply made or adopted, if anything: its
    `id`, whatever separates its parts (a zone's changes form on import), or, where the `id` is the type's name, an
    attribute named `..._id` that both hold."""
    def parts(identifier):
        return re.sub(r"[#:,-]", "#", str(identifier))

    if applied["id"] != type_name:
        return None if parts(imported["id"]) == parts(applied["id"]) else f"id {imported['id']}, not {applied['id']}"
    for name, value in sorted(applied.items()):
        if name.endswith("_id") and value is not None and imported.get(name) not in (None, value):
            return f"{name} {imported[name]}, not {value}"
    return None


def unknown_within(marks):
    """Whether a value of a plan's after_unknown marks something unknown: it holds a list or an object of the marks of
    a list's, a set's or a block's members, which may all be false."""
    if isinstance(marks, list):
        return any(unknown_within(mark) for mark in marks)
    if isinstance(marks, dict):
        return any(unknown_within(mark) for mark in marks.values())
    return marks is True


def other_value(value):
    """Another value of the same type: a number plus one, the other truth value, a text with a suffix, a JSON document
    with one more member or element; None for what is neither."""
    if isinstance(value, bool):
        return not value
    if isinstance(value, (int, float)):
        return value + 1
    if not isinstance(value, str):
        return None
    try:
        document = json.loads(value)
    except ValueError:
        return value + "-before"
    if isinstance(document, dict):
        return json.dumps({**document, "before": True})
    if isinstance(document, list):
        return json.dumps([*document, None])
    return value + "-before"


# An identifier names another object, or this one: one made up names nothing that the platform holds.
IDENTIFIER = re.compile(r"(^|_)ids?$")


def updatable(block, notes, values, path=()):
    """The paths in the values of an object of the block, its nested blocks' too, to each attribute that the
    configuration may set, that names no object, and whose change does not replace the object, where the values hold
    one that other_value can change."""
    for name, attribute in block.get("attributes", {}).items():
        if (attribute.get("required") or attribute.get("optional")) and not IDENTIFIER.search(name) and \
                not notes.get(name, {}).get("replaces") and other_value(values.get(name)) is not None:
            yield (*path, name)
    for name, nested in block.get("block_types", {}).items():
        items = values.get(name)
        if name == "timeouts" or not items or nested["nesting_mode"] not in ("list", "set", "single"):
            continue
        for index, item in enumerate([items] if nested["nesting_mode"] == "single" else items):
            at = (*path, name) if nested["nesting_mode"] == "single" else (*path, name, index)
            yield from updatable(nested["block"], notes.get(name, {}).get("members", {}), item, at)


# The resources of a folder that the update leaves as they are, each with why. The values whose change the plan or the
# apply refuses are set back as they go (named_in).
KEPT_IN_UPDATE = {
    ("resources/orbisk_networklist_activations", "orbisk_networklist_network_list"):
        "updated from a state that no refresh brought up to date, the list gets a new sync point, which the activation "
        "that follows it planned as known, so that the apply fails as an inconsistent final plan; a change of the "
        "description applied after a refresh goes through, and the list's own folder updates the list",
}


def named_in(said, changed):
    """The changed values that each error or refused change in what Terraform said names, by the attribute's name, or
    each of its resource's changed values where it names none of them."""
    blamed = set()
    for diagnostic in re.split(r"\n(?=Error: |Warning: )", said):
        if not diagnostic.startswith(("Error: ", REFUSAL_WARNED)):
            continue
        at = re.search(r"^ *with ([^,\n]+),", diagnostic, re.M)
        if not at:
            continue
        own = {key for key in changed if key[0] == at[1]}
        named = {key for key in own if re.search(rf"\b({key[1][-1]}|{key[1][-1].replace('_', ' ')})\b", diagnostic)}
        blamed |= named or own
    return blamed


def at_path(values, path):
    for step in path[:-1]:
        values = values[step]
    return values, path[-1]


def changed_attributes(change):
    before, after, unknown = change["before"] or {}, change["after"] or {}, change.get("after_unknown") or {}
    return {name for name in before.keys() | after.keys()
            if before.get(name) != after.get(name) or unknown_within(unknown.get(name))}


class ExamplesThroughTheSandbox(Copies, unittest.TestCase):
    def setUp(self):
        self.make_scratch()
        self.environment["TF_IN_AUTOMATION"] = "1"
        self.seconds = float(os.environ.get("EXAMPLE_STEP_SECONDS", 120))
        self.lock = threading.Lock()

    def terraform(self, step, copy, command, *arguments, accept=(0,), environment=None):
        """Runs `terraform COMMAND ARGUMENTS...` in the copy, and fails the step unless its exit code is accepted."""
        flags = {"show": ["-no-color"], "state rm": [], "providers schema": []}.get(command,
                                                                                  ["-no-color", "-input=false"])
        command = ["terraform", *command.split(), *flags, *arguments]
        try:
            run = subprocess.run(command, cwd=copy, env=environment, capture_output=True, text=True,
                                 timeout=self.seconds)
        except subprocess.TimeoutExpired as timeout:
            raise Failed(step, f"no answer in {self.seconds:g} s\n{timeout.stdout or ''}{timeout.stderr or ''}")
        if run.returncode not in accept:
            raise Failed(step, run.stdout + run.stderr)
        return run

    def schemas(self, copy, environment):
        """The resources' schemas, and what the build's descriptions say of their members: read once."""
        with self.lock:
            if not hasattr(self, "resource_schemas"):
                shown = self.terraform("update", copy, "providers schema", "-json", environment=environment)
                provider = json.loads(shown.stdout)["provider_schemas"]["registry.terraform.io/orbisk/orbisk"]
                self.resource_schemas = provider["resource_schemas"]
                file = Path(f"{os.environ['PROVIDER']}.descriptions.json")
                self.resource_notes = json.loads(file.read_text())["resource_schemas"] if file.exists() else {}
        return self.resource_schemas, self.resource_notes

    def update(self, folder, copy, environment, logged):
        """Has the state hold another value of each attribute that an update takes, and applies the configuration
        without a refresh, so that each resource is updated back to the values of the example. A value whose change
        replaces the object, or that the plan or the apply refuses, is set back and the rest tried again. The number
        of resources updated."""
        schemas, notes = self.schemas(copy, environment)
        file = copy / "terraform.tfstate"
        state = json.loads(file.read_text())
        changed = {}
        for resource in state["resources"]:
            if resource["mode"] != "managed" or resource["type"] not in schemas:
                continue
            block = schemas[resource["type"]]["block"]
            for instance in resource["instances"]:
                address = f"{resource['type']}.{resource['name']}" + (
                    f"[{json.dumps(instance['index_key'])}]" if "index_key" in instance else "")
                if (folder, resource["type"]) in KEPT_IN_UPDATE:
                    continue
                for path in updatable(block, notes.get(resource["type"], {}), instance["attributes"]):
                    values, key = at_path(instance["attributes"], path)
                    changed[address, path] = (values, key, values[key])
                    values[key] = other_value(values[key])
        said = ""
        for _ in range(6):
            file.write_text(json.dumps(state))
            run = self.terraform("update", copy, "plan", "-refresh=false", "-out=update.plan", "-detailed-exitcode",
                                 accept=(0, 1, 2), environment=environment)
            said = run.stdout + run.stderr
            if run.returncode == 0:
                return 0
            if run.returncode == 2 and REFUSAL_WARNED not in said:
                plan = json.loads(self.terraform("update", copy, "show", "-json", "update.plan",
                                                  environment=environment).stdout)
                blamed = {(change["address"], tuple(path)) for change in plan["resource_changes"]
                          for path in change["change"].get("replace_paths", [])} & changed.keys()
                if not blamed:
                    run = self.terraform("update", copy, "apply", "update.plan", accept=(0, 1),
                                         environment={**logged, "TF_LOG_PATH": str(copy / "update.log")})
                    said = run.stdout + run.stderr
                    if run.returncode == 0:
                        return sum(change["change"]["actions"] == ["update"] for change in plan["resource_changes"])
                    blamed = named_in(said, changed)
            else:
                blamed = named_in(said, changed)
            if not blamed:
                break
            for key in blamed:
                values, name, value = changed.pop(key)
                values[name] = value
        raise Failed("update", f"no update takes the values that remain changed\n{said}")

    def state(self, copy, environment, address):
        shown = json.loads(self.terraform("import", copy, "show", "-json", environment=environment).stdout)
        for resource in shown.get("values", {}).get("root_module", {}).get("resources", []):
            if resource["address"] == address:
                return resource["values"]
        raise Failed("import", f"the example has no {address}")

    def plan_after_import(self, folder, copy, environment):
        run = self.terraform("plan after import", copy, "plan", "-out=plan", "-detailed-exitcode", accept=(0, 2),
                             environment=environment)
        if run.returncode == 0:
            return
        shown = self.terraform("plan after import", copy, "show", "-json", "plan", environment=environment)
        plan = json.loads(shown.stdout)
        named = named_on_page(folder)
        for change in plan.get("resource_changes", []):
            if change["change"]["actions"] == ["no-op"]:
                continue
            unnamed = changed_attributes(change["change"]) - named
            if unnamed or change["mode"] != "managed":
                raise Failed("plan after import", f"{change['address']} changes {sorted(unnamed)}, which the page's "
                             f"import section does not name\n{run.stdout}")

    def run_folder(self, folder):
        """The steps through which the folder passed, the failure that stopped it, if any, the seconds it took, and
        what its apply's log says of the records that it checked."""
        steps, start, applies = [], time.monotonic(), Applies()
        try:
            with Sandbox(os.environ["SANDBOX"]) as sandbox:
                copy = self.copy(folder)
                environment = {**self.environment, **sandbox.environment, "no_proxy": "127.0.0.1"}
                self.terraform("init", copy, "init", "-backend=false", environment=environment)
                logged = {**environment, "TF_LOG": "TRACE", "TF_LOG_PATH": str(copy / "apply.log")}
                for step, command, *arguments in (("apply", "apply", "-auto-approve"),
                                                   ("plan", "plan", "-detailed-exitcode")):
                    run = self.terraform(step, copy, command, *arguments,
                                         environment=logged if step == "apply" else environment)
                    # A user's first program is warned of nothing that its apply would refuse.
                    if REFUSAL_WARNED in run.stdout + run.stderr:
                        raise Failed(step, f"the plan warns of a refusal\n{run.stdout + run.stderr}")
                    steps.append(step)
                applies.read((copy / "apply.log").read_text(errors="replace"))
                if line := first_import(folder):
                    address, identifier = line
                    applied = self.state(copy, environment, address)
                    self.terraform("state rm", copy, "state rm", address, environment=environment)
                    run = self.terraform("import", copy, "import", address, identifier, accept=(0, 1),
                                         environment=environment)
                    if run.returncode:
                        raise Failed("import", f"{identifier} imports nothing; the apply made id {applied['id']}\n"
                                     f"{run.stdout + run.stderr}")
                    if other := another_object(applied, self.state(copy, environment, address), address.split(".")[0]):
                        raise Failed("import", f"{identifier} imports another object than the one applied: {other}")
                    steps.append("import")
                    self.plan_after_import(folder, copy, environment)
                    steps.append("plan after import")
                elif folder.startswith("resources/") and not import_section(folder).strip():
                    raise Failed("import", f"docs/{page(folder).relative_to(ROOT / 'docs')} says neither how to "
                                 "import the object nor why it cannot be")
                if self.update(folder, copy, environment, logged):
                    applies.read((copy / "update.log").read_text(errors="replace"))
                    steps.append("update")
                # Zones are never deleted, and a user destroys them with DNS_ZONE_SKIP_DELETE set, as the page says.
                self.terraform("destroy", copy, "destroy", "-auto-approve",
                               environment={**environment, "DNS_ZONE_SKIP_DELETE": "1"})
                steps.append("destroy")
            return steps, None, time.monotonic() - start, applies
        except Failed as failure:
            return steps, failure, time.monotonic() - start, applies
        except Exception as error:  # So that one folder's surprise leaves the others to run.
            return steps, Failed("the table", repr(error)), time.monotonic() - start, applies

    def test_every_folder_runs_as_shown(self):
        every = [folder for folder in folders() if chosen(folder)]
        self.assertTrue(every, f"no folder of examples/ matches {os.environ.get('EXAMPLES')}")
        start = time.monotonic()
        with ThreadPoolExecutor(int(os.environ.get("EXAMPLE_JOBS", 4))) as pool:
            results = dict(zip(every, pool.map(self.run_folder, every)))
        applied = [folder for folder, (steps, _, _, _) in results.items() if "apply" in steps]
        resources = [folder for folder in every if folder.startswith("resources/")]
        converged = [folder for folder in resources if results[folder][1] is None]
        updated = [folder for folder, (steps, _, _, _) in results.items() if "update" in steps]
        print(f"{len(applied)} of {len(every)} folders apply; {len(updated)} update; {len(converged)} of "
              f"{len(resources)} resources pass every step; {time.monotonic() - start:.0f} s", file=sys.stderr)
        slowest = sorted(results, key=lambda folder: -results[folder][2])[:5]
        print("The slowest: " + ", ".join(f"{folder} {results[folder][2]:.0f} s" for folder in slowest), file=sys.stderr)

        problems, applies = [], Applies()
        for folder, (_, failure, _, logged) in results.items():
            applies.merge(logged)
            if failure and folder not in KNOWN_FAILING:
                problems.append(f"{folder} fails at {failure.step}:\n{failure.words.strip()}\n")
            elif not failure and folder in KNOWN_FAILING:
                problems.append(f"{folder} passes every step now: take it off KNOWN_FAILING\n")
        problems += [f"{folder} is on KNOWN_FAILING, but examples/ has no such folder\n"
                     for folder in KNOWN_FAILING if folder not in folders()]
        problems += [f"{problem}\n" for problem in applies.problems()]
        if problems:
            self.fail("\n" + "\n".join(problems))


if __name__ == "__main__":
    unittest.main()
