# A weighted property over two datacenters, with a health test and a static record set.
resource "orbisk_loadsteer_property" "www" {
  domain                 = "shop.example"
  name                   = "www"
  type                   = "weighted"
  score_aggregation_type = "median"
  handout_limit          = 8
  handout_mode           = "normal"

  traffic_target {
    datacenter_id = 3131
    enabled       = true
    weight        = 60
    servers       = ["192.0.2.1", "192.0.2.2"]
  }
  traffic_target {
    datacenter_id = 3132
    enabled       = true
    weight        = 40
    servers       = ["192.0.2.9"]
  }

  liveness_test {
    name                 = "health"
    test_object_protocol = "HTTP"
    test_object          = "/health"
    test_interval        = 60
    test_timeout         = 2.5
  }

  static_rr_set {
    type  = "TXT"
    ttl   = 300
    rdata = ["v=shop"]
  }
}
