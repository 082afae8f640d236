data "orbisk_iam_supported_langs" "example" {}

output "languages" {
  value = data.orbisk_iam_supported_langs.example.languages
}
