#!/usr/bin/env python3
"""A network list of 50,000 entries in "APPEND" and a client list of 10,000 items, each applied once against the
sandbox, then planned unchanged."""
from measure import report, sandbox, workspace

NETWORK_LIST = """
resource "orbisk_networklist_network_list" "it" {
  name        = "large"
  type        = "IP"
  description = "many addresses"
  mode        = "APPEND"
  list        = flatten([for a in range(50) : [for b in range(1000) : cidrhost("10.0.0.0/8", a * 1000 + b)]])
}
"""

CLIENT_LIST = """
resource "orbisk_clientlist_list" "it" {
  name        = "large"
  type        = "IP"
  contract_id = "C-1"
  group_id    = 12

  dynamic "items" {
    for_each = flatten([for a in range(10) : [for b in range(1000) : a * 1000 + b]])
    content {
      value       = cidrhost("10.0.0.0/8", items.value)
      description = "item ${items.value}"
      tags        = ["bench"]
    }
  }
}
"""
RUNS = 3

with sandbox() as platform:
    for name, config in [("50,000 network list entries", NETWORK_LIST), ("10,000 client list items", CLIENT_LIST)]:
        with workspace(platform.env) as here:
            here.apply(config)
            report(name, here.unchanged_plan(RUNS), share=1 / 3)
