# An apply waits until the version is active. After a time-out or Ctrl-C, the next apply waits for the same activation.
resource "orbisk_property_activation" "staging" {
  property_id = "prp_12345"
  version     = 3
  contact     = ["ops@example.com"]
  note        = "Cache images for a day"
}

# Use one resource for each network: changing `network` leaves the version active on the earlier one.
resource "orbisk_property_activation" "production" {
  property_id = orbisk_property_activation.staging.property_id
  version     = orbisk_property_activation.staging.version
  network     = "PRODUCTION"
  contact     = ["ops@example.com"]

  compliance_record {
    noncompliance_reason_none {
      ticket_id        = "CHG-1234"
      customer_email   = "owner@example.com"
      peer_reviewed_by = "reviewer@example.com"
      unit_tested      = true
    }
  }

  timeouts {
    default = "2h"
  }
}
