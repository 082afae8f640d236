# When the Pragma header is left in responses, for the whole configuration. A destroy writes an empty setting.
resource "orbisk_appsec_advanced_settings_pragma_header" "all" {
  config_id = 43253
  pragma_header = jsonencode({
    action            = "REMOVE"
    conditionOperator = "OR"
    excludeCondition = [{
      type          = "requestHeaderValueMatch"
      positiveMatch = true
      header        = "accept"
      value         = ["text/html"]
      name          = ""
      valueCase     = false
      valueWildcard = true
      useHeaders    = false
    }]
  })
}
