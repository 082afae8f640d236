# Every write needs the contract and the group. The apply waits until the change has reached the platform's servers,
# unless wait_on_complete is false.
resource "orbisk_loadsteer_domain" "shop" {
  contract                = "ctr_1-ABC"
  group                   = "grp_12345"
  name                    = "store.example"
  type                    = "weighted"
  comment                 = "Steered by weight"
  email_notification_list = ["ops@store.example"]
}
