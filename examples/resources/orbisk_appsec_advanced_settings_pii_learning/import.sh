# The configuration.
terraform import orbisk_appsec_advanced_settings_pii_learning.all 43253
