# The configuration and a policy, or the configuration alone.
terraform import orbisk_appsec_advanced_settings_request_body.web 43253:ab12_67890
