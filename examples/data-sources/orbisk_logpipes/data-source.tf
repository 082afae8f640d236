# Without group_id, every stream of the account.
data "orbisk_logpipes" "group" {
  group_id = 12345
}

output "stream_names" {
  value = [for stream in data.orbisk_logpipes.group.streams_details : stream.stream_name]
}
