data "orbisk_appsec_threat_intel" "web" {
  config_id          = 43253
  security_policy_id = "ab12_67890"
}

output "threat_intel" {
  value = data.orbisk_appsec_threat_intel.web.threat_intel
}
