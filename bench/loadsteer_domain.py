#!/usr/bin/env python3
"""A traffic-steering domain of 500 properties, each with four targets and two liveness tests, and 200 datacenters,
read whole as a data source in a plan. The sandbox program makes the domain."""
from measure import report, sandbox, workspace

READ = """
data "orbisk_loadsteer_domain" "large" {
  name = "large.example"
}

output "properties" {
  value = length(data.orbisk_loadsteer_domain.large.properties)
}
"""

with sandbox() as platform:
    with workspace(platform.env) as here:
        here.apply(READ)
        report("domain, 500 properties", here.unchanged_plan(), share=1 / 3)
