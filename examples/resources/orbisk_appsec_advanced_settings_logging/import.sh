# The configuration alone, or the configuration and a policy.
terraform import orbisk_appsec_advanced_settings_logging.all 43253
