#!/usr/bin/env python3
"""A steering domain of 500 properties, with four targets and two liveness tests each, and 200 datacenters, read by
orbisk_loadsteer_domain."""
from measure import report, sandbox, workspace

DOMAIN = """
data "orbisk_loadsteer_domain" "it" {
  name = "large.example"
}

output "properties" {
  value = length(data.orbisk_loadsteer_domain.it.properties)
}
"""

with sandbox() as platform, workspace(platform.env) as here:
    here.apply(DOMAIN)
    report("steering domain, 500 properties", here.unchanged_plan(), share=1 / 3, memory=150)
