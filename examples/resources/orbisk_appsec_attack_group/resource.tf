# The action of one attack group of a policy, and its exceptions. A destroy sets the action back to "none".
resource "orbisk_appsec_attack_group" "sql" {
  config_id           = 43253
  security_policy_id  = "ab12_67890"
  attack_group        = "SQL"
  attack_group_action = "deny"
  condition_exception = jsonencode({
    exception = {
      specificHeaderCookieParamXmlOrJsonNames = [{ names = ["session"], selector = "REQUEST_COOKIES" }]
    }
  })
}
