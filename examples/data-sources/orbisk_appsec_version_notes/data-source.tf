data "orbisk_appsec_version_notes" "example" {
  config_id = 43253
}

output "notes" {
  value = data.orbisk_appsec_version_notes.example.output_text
}
