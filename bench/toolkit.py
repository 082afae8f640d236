#!/usr/bin/env python3
"""The toolkit's cost under Terraform, by the probe: each workload is applied once, then planned unchanged."""
from measure import probe, report

TEXT, NUMBER = {"type": "string", "flags": "optional"}, {"type": "int", "flags": "optional"}
WIDE = {f"a{i}": TEXT for i in range(60)}
ITEMS = {"items": {"type": "set", "flags": "optional", "of": {"type": "string"}}}
ENTRIES = {"entry": {"type": "set", "flags": "optional", "block": {"key": TEXT, "weight": NUMBER}}}

# The schema, the resource's body, and the goals: 5% of the CPU time for 500 resources and 15 MB for the set of texts
# are limits; the others are a tenth over what was measured, 21% and 7.9 MB for one resource, 8.0 MB for 500, 1.1% for
# the set of texts, and 3% and 8.2 MB for the set of blocks.
WORKLOADS = {
    "1 resource": (WIDE, 'a0 = "x"', {"share": 0.23, "memory": 8.7}),
    "500 resources": (WIDE, 'count = 500\na0 = "x${count.index}"', {"share": 0.05, "memory": 8.8}),
    "set of 5,000 texts": (ITEMS, 'items = flatten([for a in range(50) : [for b in range(100) : "10.0.${a}.${b}"]])',
                           {"share": 0.012, "memory": 15}),
    "set of 500 blocks": (ENTRIES, 'dynamic "entry" {\nfor_each = range(500)\ncontent { key = "k${entry.value}" }\n}',
                          {"share": 0.033, "memory": 9.0}),
}

for name, (schema, body, goals) in WORKLOADS.items():
    with probe({"style": "plugin", "schema": schema, "create": [["id", "1"]]}) as here:
        here.apply('resource "probe_thing" "it" {\n%s\n}\n' % body)
        report(name, here.unchanged_plan(), **goals)
