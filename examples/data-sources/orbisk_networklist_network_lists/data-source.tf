# With network_list_id one list, else those of exactly this name and type. `list` holds the lists' IDs.
data "orbisk_networklist_network_lists" "blocked" {
  name = "blocked"
  type = "IP"
}

output "table" {
  value = data.orbisk_networklist_network_lists.blocked.output_text
}
