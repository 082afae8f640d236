# Both lists are written together; a hostname is in one of them at most, and one of them holds at least one. A destroy
# leaves both as they are.
resource "orbisk_appsec_vantel_selected_hostnames" "site" {
  config_id          = 43253
  security_policy_id = "ab12_67890"
  protected_hosts    = ["www.example.com"]
  evaluated_hosts    = ["shop.example.com"]
}
