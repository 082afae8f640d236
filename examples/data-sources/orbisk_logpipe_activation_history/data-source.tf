data "orbisk_logpipe_activation_history" "edge" {
  stream_id = 12345
}

output "statuses" {
  value = [for activation in data.orbisk_logpipe_activation_history.edge.activations : activation.status]
}
