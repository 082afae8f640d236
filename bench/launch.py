#!/usr/bin/env python3
"""What a launch of the provider costs: one DNS record, applied once against the sandbox, then planned unchanged.

Terraform launches the provider three times for such a plan, and one of them reads the record over HTTPS.
"""
from measure import report, sandbox, workspace

CONFIG = """
resource "orbisk_dns_zone" "it" {
  contract = "1-ABC"
  group    = "42"
  zone     = "example.com"
  type     = "primary"
}

resource "orbisk_dns_record" "it" {
  zone       = orbisk_dns_zone.it.zone
  name       = "www.example.com"
  recordtype = "A"
  ttl        = 300
  target     = ["10.0.0.1"]
}
"""

with sandbox() as platform, workspace(platform.env) as here:
    here.apply(CONFIG)
    report("1 DNS record", here.unchanged_plan(5), share=0.20, memory=16.5)
