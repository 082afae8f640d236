"""The reference pages as `make docs` writes them from the provider's own schema. PROVIDER names the provider."""

import os
import re
import sys
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "scripts/docs"))

import generate  # noqa: E402
import reference  # noqa: E402
from terraform import Terraform  # noqa: E402


class Pages(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with Terraform(os.environ["PROVIDER"]) as terraform:
            schema = terraform.schema()
        cls.pages = generate.pages(schema, ROOT, generate.uncarried_descriptions(os.environ["PROVIDER"]))

    def line(self, page, name, section="## Schema"):
        """The line that describes the member in the section of that heading."""
        text = self.pages[Path(page)]
        within = text[text.index(section) :]
        return next(line for line in within.splitlines() if line.startswith(f"- `{name}` ("))

    def test_a_change_that_replaces_the_object_is_said(self):
        for page, name in [
            ("resources/dns_record.md", "recordtype"),
            ("resources/property_include.md", "type"),
            ("resources/certdesk_dv_enrollment.md", "sni_only"),
            ("resources/certdesk_third_party_enrollment.md", "sni_only"),
            ("resources/clientlist_list.md", "type"),
            ("resources/tiercache_configuration.md", "contract_id"),  # A framework-style type.
        ]:
            self.assertIn(reference.REPLACES, self.line(page, name), page)
        self.assertNotIn(reference.REPLACES, self.line("resources/dns_record.md", "ttl"))
        # A data source is read afresh, and replaces nothing.
        replacing = [page for page, text in self.pages.items() if reference.REPLACES in text]
        self.assertFalse([page for page in replacing if page.parts[0] == "data-sources"])

    def test_the_values_that_a_check_accepts_are_listed(self):
        for page, name, values, section in [
            ("resources/appsec_slow_post.md", "slow_rate_action", "`alert`, `abort`", "## Schema"),
            ("resources/appsec_penalty_box.md", "penalty_box_action", "`deny`, `alert`, `none`", "## Schema"),
            ("resources/imaging_policy_set.md", "type", "`IMAGE`, `VIDEO`", "## Schema"),
            ("resources/flexrules_jovarin.md", "continent", "`AF`, `AS`, `EU`", "Nested Schema for `data_centers`"),
        ]:
            self.assertIn(f"Accepted values: {values}", self.line(page, name, section), page)
        network = self.line("data-sources/flexrules_policy_activation.md", "network")
        self.assertIn("Accepted values, in any letter case: `production`, `prod`, `p`, `staging`", network)
        # Checks of the products' own words name what they take too.
        network = self.line("resources/flexrules_policy_activation.md", "network")
        self.assertIn("in any letter case: `production`, `prod`, `p`, `staging`, `stag`, `s`.", network)
        network = self.line("resources/flexrules_jovarin_activation.md", "network")
        self.assertIn("Accepted values: `STAGING`, `staging`, `PRODUCTION`, `production`, `prod`.", network)
        for page, values in [
            ("resources/dns_zone.md", "Accepted values, in any letter case: `PRIMARY`, `SECONDARY`, `ALIAS`."),
            ("resources/loadsteer_domain.md", "letter case: `BASIC`, `FULL`, `WEIGHTED`, `STATIC`, `FAILOVER-ONLY`"),
            ("data-sources/property_rules_template.md", "Accepted values: `bool`, `number`, `string`, `jsonBlock`."),
        ]:
            self.assertIn(values, self.line(page, "type", "- `type` ("), page)
        types = self.line("data-sources/clientlist_lists.md", "type")
        self.assertIn("Accepted values of each element: `IP`, `GEO`", types)

    def test_a_change_that_the_plan_refuses_is_said(self):
        for name, words in [("contract_id", "from one contract to another"), ("group_id", "from one group to another")]:
            line = self.line("resources/networklist_network_list.md", name)
            self.assertIn(f"a change {words} is refused at plan.", line)
            self.assertNotIn("plans nothing", line)

    def test_a_change_that_a_plan_does_not_show_is_said(self):
        contact = self.line("resources/property_activation.md", "contact")
        self.assertIn("travel with the next activation", contact)
        self.assertIn("a new note goes out only with a change of", self.line("resources/appsec_activations.md", "note"))
        # A replacement is a new activation, and takes the note as configured.
        for page in ["resources/property_include_activation.md", "resources/scriptlets_activation.md"]:
            self.assertIn("or with a change that replaces the object.", self.line(page, "note"), page)
        # The group is force-new, but a suppressor keeps every change of it from the plan: no replacement is said.
        group = self.line("resources/keystash.md", "group_id")
        self.assertIn("a later change of it plans nothing", group)
        self.assertNotIn(reference.REPLACES, group)

    def test_what_only_the_apply_tells_is_said(self):
        delivery = "Nested Schema for `delivery_configuration`"
        for page, name, section, words in [
            # The client refuses these before any request, though the plan takes any value.
            ("resources/logpipe.md", "format", delivery,
             "the create takes only a value that is not empty and one of `STRUCTURED` or `JSON`."),
            ("resources/logpipe.md", "field_delimiter", delivery,
             "a value that is not empty and one of `SPACE` where the format is `STRUCTURED` and empty where the format "
             "is `JSON`."),
            ("resources/logpipe.md", "interval_in_secs", "Nested Schema for `delivery_configuration.frequency`",
             "the apply takes only a value that is not zero and one of `30` or `60`."),
            ("resources/appsec_security_policy.md", "security_policy_prefix", "## Schema",
             "plans an update on every run, and that update sends nothing of it; where the configuration's latest "
             "version is active, it still makes a new version to write to."),
        ]:
            self.assertIn(words, self.line(page, name, section), page)
        for page, words in [
            ("resources/flexrules_policy.md", "waits 10 seconds before each attempt to remove it"),
            ("resources/iam_blocked_user_properties.md", "Manage the properties blocked for one user"),
        ]:
            self.assertIn(words, self.opening(page), page)

    def opening(self, page):
        """The paragraph under the page's title."""
        return self.pages[Path(page)].split("\n# ", 1)[1].split("\n\n")[1]


class RulesFromChecks(unittest.TestCase):
    """A page's sentence of what the apply takes of a value comes from the checks that refuse it (TakenBy,
    record::TakesOnly, a row's binding or marker), never from a text that a product types: a typed one stays as it was
    written when its check changes."""

    # A sentence of what a value must be, in a literal of the source.
    TYPED = re.compile(r'"[^"\n]*(?:takes only (?:a|an) |[Tt]he (?:one )?values? taken (?:are|is) )[^"\n]*"')

    def test_no_product_types_what_a_check_takes(self):
        typed = []
        for path in sorted((ROOT / "src/providers").rglob("*.[ch]*")):
            # Adjacent literals joined, so that a sentence split over lines is read whole.
            text = re.sub(r'"\s*\n\s*"', "", path.read_text())
            typed += [f"{path.relative_to(ROOT)}: {found[0]}" for found in self.TYPED.finditer(text)]
        if typed:
            self.fail("typed where the checks should say it:\n" + "\n".join(typed))


if __name__ == "__main__":
    unittest.main()
