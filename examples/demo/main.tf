# A small DNS configuration. `make demo` takes it through plan, apply and destroy against the sandbox.

terraform {
  required_providers {
    orbisk = {
      source = "orbisk/orbisk"
    }
  }
}

# The credentials come from the environment.
provider "orbisk" {}

resource "orbisk_dns_zone" "example" {
  contract = "ctr_1-ABC"
  group    = "grp_12345"
  zone     = "example.net"
  type     = "primary"
}

resource "orbisk_dns_record" "www" {
  zone       = orbisk_dns_zone.example.zone
  name       = "www.example.net"
  recordtype = "A"
  ttl        = 300
  target     = ["192.0.2.10", "192.0.2.11"]
}

resource "orbisk_dns_record" "dmarc" {
  zone       = orbisk_dns_zone.example.zone
  name       = "_dmarc.example.net"
  recordtype = "TXT"
  ttl        = 3600
  target     = ["v=DMARC1; p=reject"]
}

data "orbisk_authorities_set" "example" {
  contract = "ctr_1-ABC"
}

output "name_servers" {
  description = "To be entered at the domain's registrar"
  value       = data.orbisk_authorities_set.example.authorities
}
