#!/usr/bin/env python3
"""The group tree of an account read by orbisk_iam_groups: 5,000 groups nested fifty levels deep, then 10,000, so that
the growth shows. The sandbox program makes the tree that its environment asks for."""
import os

from measure import report, sandbox, workspace

GROUPS = """
data "orbisk_iam_groups" "it" {}

output "count" {
  value = length(data.orbisk_iam_groups.it.groups)
}
"""

# A tenth over what was measured: 8% of the CPU time and 34 MB, then 7% and 51 MB.
GOALS = {5_000: {"share": 0.088, "memory": 37}, 10_000: {"share": 0.077, "memory": 56}}

costs = []
for groups in [5_000, 10_000]:
    os.environ["ORBISK_SANDBOX_GROUPS"] = str(groups)
    with sandbox() as platform, workspace(platform.env) as here:
        here.apply(GROUPS)
        costs.append(here.unchanged_plan())
        report(f"groups, {groups:,} in 50 levels", costs[-1], **GOALS[groups])
print(f"{'groups, twice as many':28} provider {costs[1].cpu / costs[0].cpu:4.2f} times the CPU"
      + ("   MISSED: growth over 2.2" if costs[1].cpu > 2.2 * costs[0].cpu else ""), flush=True)
