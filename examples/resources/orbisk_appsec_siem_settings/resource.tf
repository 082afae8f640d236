data "orbisk_appsec_siem_definitions" "main" {
  siem_definition_name = "SIEM Version 01"
}

# Security events of two policies, Crawl Gatekeeper's among them, go to that SIEM connector. A destroy switches SIEM
# off and keeps the rest.
resource "orbisk_appsec_siem_settings" "all" {
  config_id               = 43253
  enable_siem             = true
  enable_for_all_policies = false
  security_policy_ids     = ["ab12_67890", "ab12_67891"]
  enable_crawlgate_siem   = true
  siem_id                 = data.orbisk_appsec_siem_definitions.main.id
}
