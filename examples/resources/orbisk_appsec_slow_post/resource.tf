# How the policy treats clients that send a POST body too slowly. A destroy switches slow POST protection off and
# leaves these settings as they are.
resource "orbisk_appsec_slow_post" "web" {
  config_id                  = 43253
  security_policy_id         = "ab12_67890"
  slow_rate_action           = "alert"
  slow_rate_threshold_rate   = 10
  slow_rate_threshold_period = 60
  duration_threshold_timeout = 20
}
