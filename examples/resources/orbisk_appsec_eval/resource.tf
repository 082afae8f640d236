# Starts an evaluation of the policy's rules; every change sends the operation again, and a destroy stops it.
resource "orbisk_appsec_eval" "web" {
  config_id          = 43253
  security_policy_id = "ab12_67890"
  eval_operation     = "START"
}
