data "orbisk_cp_code" "www" {
  name        = "www.example.com" # Or the CP code's ID.
  contract_id = "ctr_1-ABC"
  group_id    = "grp_12345"
}

output "cp_code" {
  value = data.orbisk_cp_code.www.id
}
