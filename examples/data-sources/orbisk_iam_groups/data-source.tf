data "orbisk_iam_groups" "example" {}

output "groups" {
  value = data.orbisk_iam_groups.example.groups
}
