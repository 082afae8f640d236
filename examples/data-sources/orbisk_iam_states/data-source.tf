data "orbisk_iam_states" "example" {
  country = "USA"
}

output "states" {
  value = data.orbisk_iam_states.example.states
}
