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
RATIO, MEGABYTES = 4.5, 24

with sandbox() as platform:
    with workspace(platform.env) as here:
        here.write("main.tf", READ)
        # A tenth over what was measured: 0.12% of the CPU time and 18 MB.
        report("domain, 50 properties", here.unchanged_plan(runs=1), share=0.0013, memory=19.8)

    def read(domain):
        """The CPU milliseconds of each read, the peak and the megabytes of the answer."""
        out = subprocess.run([built("bench/domain-read"), domain, str(READS)], env=os.environ | platform.env,
                             check=True, capture_output=True, text=True).stdout
        return ([float(n) for n in re.findall(r"(\d+) ms CPU", out)], float(re.search(r"peak ([\d.]+) MB", out)[1]),
                float(re.search(r"([\d.]+) MB of answer", out)[1]))

    # The first read of the medium domain, of a tenth of the properties, is the reference.
    (cpu, peak, answer), (reference, _, _) = read("large.example"), read("medium.example")
    ratio = cpu[0] / reference[0]
    # A tenth over what was measured: 4.1 times the reference for the first read, and 22 MB.
    missed = "".join([f"   MISSED: CPU over {RATIO:g} times" if ratio > RATIO else "",
                      f"   MISSED: memory over {MEGABYTES:g}" if peak > MEGABYTES else ""])
    print(f"{'domain, 500, no Terraform':28} first read {cpu[0]:.0f} ms CPU = {ratio:.1f} times that of 50, then "
          f"{min(cpu[1:]):.0f} to {max(cpu[1:]):.0f}; {answer:.1f} MB of answer, {peak:.0f} MB{missed}", flush=True)
