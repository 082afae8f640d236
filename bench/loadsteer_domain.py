#!/usr/bin/env python3
"""A traffic-steering domain read whole as a data source: 50 properties through Terraform, 500 by the provider alone.

Each property has four targets and two liveness tests, whose password and key are sensitive inside the set of
properties. Terraform takes time about quadratic in the number of properties to apply those marks, some four fifths of
its CPU time, so the plan here reads medium.example, of 50 properties. The 500 properties of large.example are read by
domain-read, which asks the provider in the protocol's own messages, as Terraform does, without Terraform. The sandbox
program makes both domains.
"""
import os
import re
import subprocess

from measure import built, report, sandbox, workspace

READ = 'data "orbisk_loadsteer_domain" "it" {\n  name = "medium.example"\n}\n'
READS = 3

with sandbox() as platform:
    with workspace(platform.env) as here:
        here.write("main.tf", READ)
        # A tenth over what was measured: 0.07 s of CPU and 18 MB.
        report("domain, 50 properties", here.unchanged_plan(runs=1), cpu=0.08, memory=19.8)

    out = subprocess.run([built("bench/domain-read"), "large.example", str(READS)], env=os.environ | platform.env,
                         check=True, capture_output=True, text=True).stdout
    cpu = [float(n) for n in re.findall(r"(\d+) ms CPU", out)]
    peak = float(re.search(r"peak ([\d.]+) MB", out)[1])
    answer = float(re.search(r"([\d.]+) MB of answer", out)[1])
    missed = cpu[0] > 54 or peak > 24  # A tenth over what was measured: 49 ms for the first read, and 22 MB.
    print(f"{'domain, 500, no Terraform':28} first read {cpu[0]:.0f} ms CPU, then {min(cpu[1:]):.0f} to {max(cpu[1:]):.0f}; "
          f"{answer:.1f} MB of answer, {peak:.0f} MB{'   MISSED' if missed else ''}", flush=True)
