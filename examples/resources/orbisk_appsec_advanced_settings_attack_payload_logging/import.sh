# The configuration and a policy; the configuration alone for its own setting.
terraform import orbisk_appsec_advanced_settings_attack_payload_logging.web 43253:ab12_67890
