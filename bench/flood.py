#!/usr/bin/env python3
"""A read whose answer holds 1 GB, plain and in gzip, fails at the answer-size limit with little memory."""
import subprocess

from measure import sandbox, workspace

CONFIG = """
data "orbisk_dns_record_set" "it" {
  zone        = "%s"
  host        = "www.%s"
  record_type = "A"
}
"""
GOAL_MB = 300

with sandbox() as platform, workspace(platform.env) as here:
    for zone, encoding in (("flood.test", "plain"), ("gzip.flood.test", "gzip")):
        here.write("main.tf", CONFIG % (zone, zone))
        here._usage.write_text("")
        plan = subprocess.run(["terraform", "plan"], cwd=here.folder, env=here.env, capture_output=True, text=True)
        limited = "the answer is larger than 128 MB" in plan.stdout + plan.stderr
        peak = max(launch.memory for launch in here.launches())
        missed = "" if limited and peak <= GOAL_MB else "   MISSED: " + (f"memory over {GOAL_MB}" if limited else
                                                                         "no error of the answer-size limit")
        print(f"{'answer of 1 GB, ' + encoding:28} {peak:4.0f} MB at the peak (goal: {GOAL_MB} MB){missed}", flush=True)
