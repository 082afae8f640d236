# The configuration.
terraform import orbisk_appsec_advanced_settings_prefetch.all 43253
