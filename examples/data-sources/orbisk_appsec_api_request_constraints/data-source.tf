# The action of one endpoint; without api_id, of every endpoint of the policy.
data "orbisk_appsec_api_request_constraints" "orders" {
  config_id          = 43253
  security_policy_id = "ab12_67890"
  api_id             = 624913
}

output "json" {
  value = data.orbisk_appsec_api_request_constraints.orders.json
}
