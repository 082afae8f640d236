# The ID is the configuration's number.
terraform import orbisk_appsec_configuration_rename.site 43253
