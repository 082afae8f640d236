data "orbisk_iam_timezones" "example" {}

output "timezones" {
  value = data.orbisk_iam_timezones.example.timezones
}
