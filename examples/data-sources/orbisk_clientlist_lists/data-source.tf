data "orbisk_clientlist_lists" "ip" {
  name = "blocked"
  type = ["IP", "GEO"]
}

output "ids" {
  value = data.orbisk_clientlist_lists.ip.list_ids
}
