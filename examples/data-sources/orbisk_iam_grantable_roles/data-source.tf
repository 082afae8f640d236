data "orbisk_iam_grantable_roles" "example" {}

output "grantable_roles" {
  value = data.orbisk_iam_grantable_roles.example.grantable_roles
}
