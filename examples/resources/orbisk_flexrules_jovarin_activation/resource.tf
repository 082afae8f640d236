# Keeps the load balancer's current version active on staging. Changing version or network activates again; the
# earlier activation stays on the platform. Destroying the resource only forgets it.
resource "orbisk_flexrules_jovarin_activation" "shop_staging" {
  origin_id = orbisk_flexrules_jovarin.shop.origin_id
  version   = orbisk_flexrules_jovarin.shop.version
  network   = "STAGING"

  timeouts {
    default = "30m"
  }
}
