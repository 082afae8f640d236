# Zones are never deleted. Destroying one fails, unless DNS_ZONE_SKIP_DELETE is set: then it only leaves the state.
resource "orbisk_dns_zone" "primary" {
  contract = "ctr_1-ABC"
  group    = "grp_12345"
  zone     = "example.net"
  type     = "primary"
}

# The default is the sandbox's; give the primary's own with -var or TF_VAR_transfer_secret.
variable "transfer_secret" {
  type      = string
  sensitive = true
  default   = "c2FuZGJveCB0cmFuc2Zlcg=="
}

resource "orbisk_dns_zone" "secondary" {
  contract = "ctr_1-ABC"
  group    = "grp_12345"
  zone     = "example.org"
  type     = "secondary"
  masters  = ["192.0.2.1", "192.0.2.2"]

  tsig_key {
    name      = "transfer"
    algorithm = "hmac-sha256"
    secret    = var.transfer_secret
  }
}
