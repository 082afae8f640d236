data "orbisk_iam_contact_types" "example" {}

output "contact_types" {
  value = data.orbisk_iam_contact_types.example.contact_types
}
