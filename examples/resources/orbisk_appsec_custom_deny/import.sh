# Configuration and custom deny.
terraform import orbisk_appsec_custom_deny.page 43253:622900
