data "orbisk_iam_roles" "example" {}

output "roles" {
  value = data.orbisk_iam_roles.example.roles
}
