# The network lists whose clients bypass the policy. A destroy empties the policy's list; it cannot be imported.
resource "orbisk_appsec_bypass_network_lists" "site" {
  config_id           = 43253
  security_policy_id  = "ab12_67890"
  bypass_network_list = ["1234_OFFICES", "5678_PARTNERS"]
}
