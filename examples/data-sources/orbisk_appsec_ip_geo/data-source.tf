data "orbisk_appsec_ip_geo" "web" {
  config_id          = 43253
  security_policy_id = "ab12_67890"
}

output "blocked_areas" {
  value = data.orbisk_appsec_ip_geo.web.geo_network_lists
}
