# Deny the requests that break the constraints of one API endpoint. Without api_endpoint_id, the action applies to
# every endpoint of the policy, and a destroy switches the policy's API constraints protection off.
resource "orbisk_appsec_api_request_constraints" "orders" {
  config_id          = 43253
  security_policy_id = "ab12_67890"
  api_endpoint_id    = 624913
  action             = "deny"
}
