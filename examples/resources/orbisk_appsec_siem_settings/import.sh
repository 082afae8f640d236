# The configuration.
terraform import orbisk_appsec_siem_settings.all 43253
