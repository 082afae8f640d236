data "orbisk_iam_timeout_policies" "example" {}

output "policies" {
  value = data.orbisk_iam_timeout_policies.example.policies
}
