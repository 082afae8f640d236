# A load-feedback resource read from two datacenters.
resource "orbisk_loadsteer_resource" "load" {
  domain           = "shop.example"
  name             = "load"
  type             = "XML load object via HTTP"
  aggregation_type = "latest"
  upper_bound      = 90

  resource_instance {
    datacenter_id    = 3131
    load_object      = "/load"
    load_object_port = 80
    load_servers     = ["load1.shop.example", "load2.shop.example"]
  }
  resource_instance {
    datacenter_id           = 3132
    use_default_load_object = true
  }
}
