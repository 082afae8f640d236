# The configuration and a policy, or the configuration alone.
terraform import orbisk_appsec_advanced_settings_evasive_path_match.web 43253:ab12_67890
