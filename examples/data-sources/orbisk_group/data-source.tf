data "orbisk_group" "web" {
  group_name  = "Web"
  contract_id = "ctr_1-ABC"
}

output "group_id" {
  value = data.orbisk_group.web.id
}
