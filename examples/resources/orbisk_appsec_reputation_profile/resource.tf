# A reputation profile of the configuration, in the platform's own JSON format. Its description is neither kept nor
# compared.
resource "orbisk_appsec_reputation_profile" "scrapers" {
  config_id = 43253
  reputation_profile = jsonencode({
    name      = "Web scrapers"
    context   = "WEBSCRP"
    threshold = 7
  })
}
