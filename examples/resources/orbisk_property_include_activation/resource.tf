# Destroying this resource deactivates the version. An apply that timed out is resumed by the next.
resource "orbisk_property_include_activation" "staging" {
  contract_id   = "ctr_1-ABC"
  group_id      = "grp_12345"
  include_id    = "inc_200"
  version       = 2
  network       = "STAGING"
  notify_emails = ["ops@example.com"]
  note          = "Cache for a day"
}

# Use one resource for each network. On PRODUCTION, an activation and a deactivation need a compliance record.
resource "orbisk_property_include_activation" "production" {
  contract_id   = orbisk_property_include_activation.staging.contract_id
  group_id      = orbisk_property_include_activation.staging.group_id
  include_id    = orbisk_property_include_activation.staging.include_id
  version       = orbisk_property_include_activation.staging.version
  network       = "PRODUCTION"
  notify_emails = ["ops@example.com"]
  note          = "Cache for a day"

  compliance_record {
    noncompliance_reason_none {
      customer_email   = "owner@example.com"
      peer_reviewed_by = "reviewer@example.com"
      unit_tested      = true
    }
  }

  # Otherwise ORBISK_ACTIVATION_TIMEOUT gives the minutes, or else they are 30.
  timeouts {
    default = "1h"
  }
}
