#!/usr/bin/env python3
"""A zone with 500 records is applied once against the sandbox, then planned unchanged."""
from measure import report, sandbox, workspace

CONFIG = """
resource "orbisk_dns_zone" "it" {
  contract = "1-ABC"
  group    = "42"
  zone     = "example.net"
  type     = "primary"
}

resource "orbisk_dns_record" "it" {
  count      = 500
  zone       = orbisk_dns_zone.it.zone
  name       = "host${count.index}.example.net"
  recordtype = "A"
  ttl        = 300
  target     = [cidrhost("10.0.0.0/16", count.index)]
}
"""
RUNS, MOST_CONNECTIONS = 3, 20

with sandbox() as platform, workspace(platform.env) as here:
    here.apply(CONFIG)
    before = platform.counts()
    report("500 DNS records", here.unchanged_plan(RUNS), share=0.132, memory=21)  # A tenth over 12% and 19 MB.
    each = {name: (count - before[name]) / RUNS for name, count in platform.counts().items()}
    missed = f"   MISSED: connections over {MOST_CONNECTIONS}" if each["connections"] > MOST_CONNECTIONS else ""
    print(f"{'':28} {each['requests']:.0f} requests over {each['connections']:.0f} TLS connections in each plan{missed}")
