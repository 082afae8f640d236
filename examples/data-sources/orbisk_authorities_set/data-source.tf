data "orbisk_authorities_set" "example" {
  contract = "ctr_1-ABC"
}

output "name_servers" {
  value = data.orbisk_authorities_set.example.authorities
}
