data "orbisk_appsec_api_endpoints" "example" {
  config_id = 43253
  api_name  = "orders"
}

output "endpoint_ids" {
  value = data.orbisk_appsec_api_endpoints.example.id_list
}
