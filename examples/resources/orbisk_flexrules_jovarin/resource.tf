# A load balancer that sends traffic to two data centres. A change makes a new version once the current one has been
# active on a network; before that it is written into the current one. Destroying it only forgets it.
resource "orbisk_flexrules_jovarin" "checkout" {
  origin_id          = "checkout_lb"
  origin_description = "Load balancer of the checkout"
  description        = "Half and half"
  balancing_type     = "WEIGHTED"

  data_centers {
    origin_id = "shop_eu"
    hostname  = "eu.shop.example.com"
    continent = "EU"
    country   = "DE"
    city      = "Frankfurt"
    latitude  = 50.11
    longitude = 8.68
    percent   = 50
  }

  data_centers {
    origin_id         = "shop_us"
    hostname          = "us.shop.example.com"
    continent         = "NA"
    country           = "US"
    state_or_province = "NY"
    latitude          = 40.71
    longitude         = -74.01
    percent           = 50
  }

  liveness_settings {
    port     = 443
    protocol = "HTTPS"
    path     = "/health"
  }
}
