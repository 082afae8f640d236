#!/usr/bin/env python3
"""What a launch of the provider costs: one DNS record, applied once against the sandbox, then planned unchanged.

Terraform launches the provider three times for such a plan: the first is asked for the schema, the second validates,
and the third reads the record over HTTPS. Each launch is held to 15 MB at its peak in every plan. Its CPU time, the
median of five plans, is held to a ratio of that of the same launch of the toolkit's probe, which serves one type and no
product, in five plans of one resource taken in turns with the provider's: what gRPC, OpenSSL and TLS cost every launch,
on the machine as loaded as it is then.
"""
from statistics import median

from measure import probe, report, sandbox, workspace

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
RUNS, MEGABYTES = 5, 15
# A tenth over the most that was measured in two runs: each launch's CPU time as 1.36 to 1.55, 1.09 to 1.10 and 1.58 to
# 1.65 times the probe's.
RATIOS = (1.7, 1.21, 1.82)


def launches(here, command):
    found = here.launches()
    if len(found) != 3:
        raise SystemExit(f"the {command} launched {here.provider.name} {len(found)} times, not 3")
    return found


with sandbox() as platform, workspace(platform.env) as here, probe() as reference:
    here.apply(CONFIG)
    reference.apply('resource "probe_thing" "it" {\n  a0 = "x"\n}\n')
    costs, ours, floors = [], [], []
    for _ in range(RUNS):
        costs.append(here.terraform("plan", "-detailed-exitcode"))
        ours.append(launches(here, "plan"))
        reference.terraform("plan", "-detailed-exitcode")
        floors.append(launches(reference, "plan"))
    report("1 DNS record", type(costs[0])(*map(median, zip(*costs))))
    for n, (runs, floor, ratio) in enumerate(zip(zip(*ours), zip(*floors), RATIOS), 1):
        memory, cpu = max(launch.memory for launch in runs), median(launch.cpu for launch in runs) * 1000
        reference_cpu = median(launch.cpu for launch in floor) * 1000
        missed = "".join([f"   MISSED: memory over {MEGABYTES}" if memory > MEGABYTES else "",
                          f"   MISSED: CPU over {ratio:g} times" if cpu > ratio * reference_cpu else ""])
        print(f"{'':28} launch {n}: {cpu:3.0f} ms CPU = {cpu / reference_cpu:.2f} times the probe's {reference_cpu:.0f} ms, "
              f"peak {min(l.memory for l in runs):4.1f} to {memory:4.1f} MB{missed}", flush=True)
