#!/usr/bin/env python3
"""The toolkit's cost under Terraform, by the probe: each workload is applied once, then planned unchanged."""
import json

from measure import report, workspace

TEXT, NUMBER = {"type": "string", "flags": "optional"}, {"type": "int", "flags": "optional"}
WIDE = {f"a{i}": TEXT for i in range(60)}
ITEMS = {"items": {"type": "set", "flags": "optional", "of": {"type": "string"}}}
ENTRIES = {"entry": {"type": "set", "flags": "optional", "block": {"key": TEXT, "weight": NUMBER}}}

# The schema, the resource's body, and the provider's greatest share of the CPU time.
WORKLOADS = {
    "1 resource": (WIDE, 'a0 = "x"', 0.35),
    "500 resources": (WIDE, 'count = 500\na0 = "x${count.index}"', 0.20),
    "set of 5,000 texts": (ITEMS, 'items = flatten([for a in range(50) : [for b in range(100) : "10.0.${a}.${b}"]])', 0.06),
    "set of 500 blocks": (ENTRIES, 'dynamic "entry" {\nfor_each = range(500)\ncontent { key = "k${entry.value}" }\n}', 0.06),
}

for name, (schema, body, share) in WORKLOADS.items():
    with workspace(source="test/probe", provider="probe/terraform-provider-probe") as here:
        definition = json.dumps({"style": "plugin", "schema": schema, "create": [["id", "1"]]})
        here.env["PROBE_DEFINITION"] = str(here.write("definition.json", definition))
        here.apply('resource "probe_thing" "it" {\n%s\n}\n' % body)
        report(name, here.unchanged_plan(), share=share, memory=25)
