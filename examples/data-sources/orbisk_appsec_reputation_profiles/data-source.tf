data "orbisk_appsec_reputation_profiles" "one" {
  config_id             = 43253
  reputation_profile_id = 2001
}

output "reputation_profile" {
  value = data.orbisk_appsec_reputation_profiles.one.json
}
