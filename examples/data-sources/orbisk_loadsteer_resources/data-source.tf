# Every load-feedback resource of a domain.
data "orbisk_loadsteer_resources" "all" {
  domain = "shop.example"
}
