#!/usr/bin/env python3
"""What a launch of the provider costs: one DNS record, applied once against the sandbox, then planned unchanged.

Terraform launches the provider three times for such a plan: the first is asked for the schema, the second validates,
and the third reads the record over HTTPS. Each launch is held to 15 MB at its peak in every plan, and to 20 ms of
CPU, the median of five plans.
"""
from statistics import median

from measure import report, sandbox, workspace

CONFIG = """
resource "orbisk_dns_zone" "it" {
  contract = "1-ABC"
  group    = "42"
  zone     = "example.net"
  type     = "primary"
}

resource "orbisk_dns_record" "it" {
  zone       = orbisk_dns_zone.it.zone
  name       = "www.example.net"
  recordtype = "A"
  ttl        = 300
  target     = ["10.0.0.1"]
}
"""
RUNS, MEGABYTES, MILLISECONDS = 5, 15, 20

with sandbox() as platform, workspace(platform.env) as here:
    here.apply(CONFIG)
    costs, launches = [], []
    for _ in range(RUNS):
        costs.append(here.terraform("plan", "-detailed-exitcode"))
        launches.append(here.launches())
        if len(launches[-1]) != 3:
            raise SystemExit(f"the plan launched the provider {len(launches[-1])} times, not 3")
    report("1 DNS record", type(costs[0])(*map(median, zip(*costs))))
    for n, runs in enumerate(zip(*launches), 1):
        memory, cpu = max(launch.memory for launch in runs), median(launch.cpu for launch in runs) * 1000
        missed = "".join([f"   MISSED: memory over {MEGABYTES}" if memory > MEGABYTES else "",
                          f"   MISSED: CPU over {MILLISECONDS} ms" if cpu > MILLISECONDS else ""])
        print(f"{'':28} launch {n}: {cpu:3.0f} ms CPU, peak {min(l.memory for l in runs):4.1f} to {memory:4.1f} MB"
              f"{missed}", flush=True)
