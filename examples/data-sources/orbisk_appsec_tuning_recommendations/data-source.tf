data "orbisk_appsec_tuning_recommendations" "sql" {
  config_id          = 43253
  security_policy_id = "ab12_67890"
  attack_group       = "SQL"
  ruleset_type       = "evaluation"
}

output "json" {
  value = data.orbisk_appsec_tuning_recommendations.sql.json
}
