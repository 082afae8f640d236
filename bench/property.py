#!/usr/bin/env python3
"""A property with a large rule tree, planned unchanged.

A size is that of the configured JSON text. The goal is for a compact text, as jsonencode writes it, which holds the most
rules for its size; the indented one is what a file or a template gives. Neither equals the stored text, so both trees
are decoded and compared.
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

for megabytes, form in (1, "compact"), (2, "compact"), (4, "compact"), (2, "indented"):
    with sandbox() as platform, workspace(platform.env) as here:
        here.write("rules.json", tree(megabytes, **FORMS[form]))
        here.apply(CONFIG)
        scale = max(megabytes / 2, 1)
        report(f"{megabytes} MB of rules, {form}", here.unchanged_plan(), cpu=0.5 * scale, memory=100 * scale)
