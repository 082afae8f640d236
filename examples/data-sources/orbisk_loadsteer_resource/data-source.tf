# One load-feedback resource of a domain.
data "orbisk_loadsteer_resource" "load" {
  domain        = "shop.example"
  resource_name = "load"
}
