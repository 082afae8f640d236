# A rate policy of the configuration, in the platform's own JSON format. The policies of the configuration each say
# what they do with it (orbisk_appsec_rate_policy_action).
resource "orbisk_appsec_rate_policy" "burst" {
  config_id = 43253
  rate_policy = jsonencode({
    name                  = "Bursts of page requests"
    matchType             = "path"
    type                  = "WAF"
    averageThreshold      = 5
    burstThreshold        = 8
    clientIdentifier      = "ip"
    requestType           = "ClientRequest"
    sameActionOnIpv6      = true
    pathMatchType         = "Custom"
    pathUriPositiveMatch  = true
    useXForwardForHeaders = false
  })
}
