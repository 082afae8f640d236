# The configuration alone, or the configuration and a policy.
terraform import orbisk_appsec_advanced_settings_pragma_header.all 43253
