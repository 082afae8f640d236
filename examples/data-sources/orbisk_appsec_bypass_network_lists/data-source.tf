data "orbisk_appsec_bypass_network_lists" "example" {
  config_id          = 43253
  security_policy_id = "ab12_67890"
}

output "lists" {
  value = data.orbisk_appsec_bypass_network_lists.example.bypass_network_list
}
