data "orbisk_appsec_attack_groups" "sql" {
  config_id          = 43253
  security_policy_id = "ab12_67890"
  attack_group       = "SQL"
}

output "attack_group_action" {
  value = data.orbisk_appsec_attack_groups.sql.attack_group_action
}
