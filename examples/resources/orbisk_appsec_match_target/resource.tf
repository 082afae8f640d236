# The document is sent as written. The platform may give its lists back in another order, which is no change.
resource "orbisk_appsec_match_target" "site" {
  config_id = 43253
  match_target = jsonencode({
    type                         = "website"
    hostnames                    = ["www.example.com", "api.example.com"]
    filePaths                    = ["/*"]
    isNegativeFileExtensionMatch = false
    isNegativePathMatch          = false
    securityPolicy               = { policyId = "ab12_67890" }
  })
}
