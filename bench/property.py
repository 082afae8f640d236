#!/usr/bin/env python3
"""A property with a large rule tree, planned unchanged. The tree is indented, so it never equals the stored text."""
import json

from measure import report, sandbox, workspace

CONFIG = """
resource "orbisk_property" "it" {
  name        = "www"
  contract_id = "1-ABC"
  group_id    = "10"
  product_id  = "Web"
  rules       = file("rules.json")
}
"""


def rule(number):
    paths = {"matchOperator": "MATCHES_ONE_OF", "values": [f"/section{number}/{page}/*" for page in range(4)]}
    return {"name": f"Section {number}", "criteriaMustSatisfy": "all", "criteria": [{"name": "path", "options": paths}],
            "behaviors": [{"name": "caching", "options": {"behavior": "MAX_AGE", "ttl": "1d", "mustRevalidate": False}},
                          {"name": "cpCode", "options": {"value": {"id": number, "name": None}}}]}


def tree(megabytes):
    """The text of a tree that has this size without its indentation."""
    count = megabytes * 2**20 // len(json.dumps(rule(1000), separators=(",", ":")))
    return json.dumps({"rules": {"name": "default", "children": [rule(number) for number in range(count)]}}, indent=2)


for megabytes in (1, 2, 4):
    with sandbox() as platform, workspace(platform.env) as here:
        here.write("rules.json", tree(megabytes))
        here.apply(CONFIG)
        report(f"rule tree of {megabytes} MB", here.unchanged_plan(), cpu=0.25 * megabytes, memory=50 * max(megabytes, 2))
