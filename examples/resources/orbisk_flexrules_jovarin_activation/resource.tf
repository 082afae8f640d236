# Keeps version 3 of a load balancer active on staging. Changing version or network activates again; the earlier
# activation stays on the platform. Destroying the resource only forgets it.
resource "orbisk_flexrules_jovarin_activation" "shop_staging" {
  origin_id = "shop_lb"
  version   = 3
  network   = "STAGING"

  timeouts {
    default = "30m"
  }
}
