#!/usr/bin/env python3
"""A traffic-steering domain of 500 properties, each with four targets and two liveness tests, and 200 datacenters,
read whole as a data source in one plan. The sandbox program makes the domain.

Terraform itself takes many minutes over such a plan, nearly all of them on the sensitive attributes of the liveness
tests inside the set of properties (without the marks, the plan takes some 20 seconds); so one plan is measured, not
three."""
from measure import report, sandbox, workspace

READ = """
data "orbisk_loadsteer_domain" "large" {
  name = "large.example"
}
"""

with sandbox() as platform:
    with workspace(platform.env) as here:
        here.write("main.tf", READ)
        report("domain, 500 properties", here.unchanged_plan(runs=1), share=1 / 3)
