# Configuration, policy and attack group.
terraform import orbisk_appsec_attack_group.sql 43253:ab12_67890:SQL
