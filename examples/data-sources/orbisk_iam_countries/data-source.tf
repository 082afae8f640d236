data "orbisk_iam_countries" "example" {}

output "countries" {
  value = data.orbisk_iam_countries.example.countries
}
