# Configuration and policy.
terraform import orbisk_appsec_ip_geo.web 43253:ab12_67890
