#!/usr/bin/env python3
"""A property with a large rule tree, planned unchanged, beside the toolkit's probe carrying the same text.

A size is that of the configured JSON text. The goal is for a compact text, as jsonencode writes it, which holds the most
rules for its size; the indented one is what a file or a template gives. Neither equals the stored text, so both trees
are decoded and compared: that, and nothing that a check of the tree adds, is the provider's own work in such a plan.
The probe serves one type whose one attribute holds the same text, stored as configured: it pays what Terraform's
protocol costs the provider for a text of that size, and takes turns with the property, plan for plan.

The goals are limits. A tree's plan takes at most 1.5 times the probe's CPU time, and no more than a tenth over the
ratio of the tree of 1 MB, as the provider's own work may grow no faster than reading the text does. Measured in one
run with the builds in turns: while a check decoded the tree on every plan, the tree of 4 MB took 1.8 to 2.1 times the
probe and 49 MB, that of 1 MB 1.55 to 1.65 times and 22 MB; with the tree checked only where the apply sends it, 1.0 to
1.4 times and 31 MB, and 1.4 to 1.5 times and 17 MB, as before there were checks. Each launch's peak is at most six
times the text's size beside the 12 MB of a launch without it, 36 MB for 4 MB, which holds the text a few times over and
one decoded tree.
"""
import json
from statistics import median

from measure import Cost, probe, sandbox, workspace

CONFIG = """
resource "orbisk_property" "it" {
  name        = "www"
  contract_id = "1-ABC"
  group_id    = "12345"
  product_id  = "Sitecast"
  rules       = file("rules.json")
}
"""
# The probe's type, with the text where the property has its tree.
CARRIER = {"style": "plugin", "schema": {"rules": {"type": "string", "flags": "optional"}}, "create": [["id", "1"]]}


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

LAUNCH, TIMES, RATIO, GROWTH, RUNS = 12, 6, 1.5, 1.1, 5


def unchanged_plans(here, reference):
    """The median Costs of the property's plans and of the probe's, taken in turns."""
    ours, theirs = [], []
    for _ in range(RUNS):
        ours.append(here.terraform("plan", "-detailed-exitcode"))
        theirs.append(reference.terraform("plan", "-detailed-exitcode"))
    return tuple(Cost(*map(median, zip(*costs))) for costs in (ours, theirs))


smallest = None
for megabytes, form in (1, "compact"), (2, "compact"), (4, "compact"), (2, "indented"):
    text = tree(megabytes, **FORMS[form])
    with sandbox() as platform, workspace(platform.env) as here, probe(CARRIER) as reference:
        for place in here, reference:
            place.write("rules.json", text)
        here.apply(CONFIG)
        reference.apply('resource "probe_thing" "it" {\n  rules = file("rules.json")\n}\n')
        cost, floor = unchanged_plans(here, reference)
    ratio = cost.cpu / floor.cpu
    smallest = smallest or ratio
    limit = min(RATIO, GROWTH * smallest)
    memory = LAUNCH + TIMES * megabytes
    missed = "".join([f"   MISSED: CPU over {limit:.2f} times" if ratio > limit else "",
                      f"   MISSED: memory over {memory:g}" if cost.memory > memory else ""])
    print(f"{f'{megabytes} MB of rules, {form}':28} {cost.wall:6.2f} s   provider {cost.cpu:6.3f} s CPU = {ratio:.2f} times "
          f"the probe's {floor.cpu:.3f} s   {cost.memory:4.1f} MB (the probe {floor.memory:.1f}){missed}", flush=True)
