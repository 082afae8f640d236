# A custom rule of the configuration, outside its versions. Only a rule that no policy uses can be destroyed.
resource "orbisk_appsec_custom_rule" "admin" {
  config_id = 43253
  custom_rule = jsonencode({
    name       = "admin pages"
    tag        = ["admin"]
    conditions = [{ type = "pathMatch", positiveMatch = true, value = ["/admin"] }]
  })
}
