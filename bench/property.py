#!/usr/bin/env python3
"""A property with a large rule tree, planned unchanged.

A size is that of the configured JSON text. The goal is for a compact text, as jsonencode writes it, which holds the most
rules for its size; the indented one is what a file or a template gives. Neither equals the stored text, so both trees
are decoded and compared.

The goals are limits. A tree's share of the plan's CPU time may be no higher than that of the smallest, as the provider's
work may grow no faster than Terraform's, and a tree of 4 MB takes at most 8%. Each launch's peak is at most six times
the text's size beside the 12 MB of a launch without it, which holds the text a few times over and one decoded tree.
"""
import json

from measure import report, sandbox, workspace

CONFIG = """
resource "orbisk_property" "it" {
  name        = "www"
  contract_id = "1-ABC"
  group_id    = "12345"
  product_id  = "Sitecast"
  rules       = file("rules.json")
}
"""


def rule(number):
    paths = {"matchOperator": "MATCHES_ONE_OF", "values": [f"/section{number}/{page}/*" for page in range(4)]}
    return {"name": f"Section {number}", "criteriaMustSatisfy": "all", "criteria": [{"name": "path", "options": paths}],
            "behaviors": [{"name": "caching", "options": {"behavior": "MAX_AGE", "ttl": "1d", "mustRevalidate": False}},
                          {"name": "cpCode", "options": {"value": {"id": number, "name": None}}}]}


def tree(megabytes, **form):
    def text(count):
        return json.dumps({"rules": {"name": "default", "children": [rule(1000 + n) for n in range(count)]}}, **form)

    return text(megabytes * 2**20 // (len(text(2)) - len(text(1))))


FORMS = {"compact": {"separators": (",", ":")}, "indented": {"indent": 2}}

LAUNCH, TIMES, LARGEST_SHARE = 12, 6, 0.08

smallest = None
for megabytes, form in (1, "compact"), (2, "compact"), (4, "compact"), (2, "indented"):
    with sandbox() as platform, workspace(platform.env) as here:
        here.write("rules.json", tree(megabytes, **FORMS[form]))
        here.apply(CONFIG)
        cost = here.unchanged_plan()
        smallest = smallest or cost.share
        share = min(smallest, LARGEST_SHARE) if megabytes == 4 else smallest
        report(f"{megabytes} MB of rules, {form}", cost, share=share, memory=LAUNCH + TIMES * megabytes)
