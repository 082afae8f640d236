# Adds these hostnames to those that the configuration protects; REMOVE takes them out, and REPLACE makes them the
# whole list. The state holds the whole list afterwards. A destroy leaves the list as it is.
resource "orbisk_appsec_selected_hostnames" "site" {
  config_id = 43253
  hostnames = ["shop.example.com"]
  mode      = "APPEND"
}
