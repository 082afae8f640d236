# The configuration's number and the policy's ID.
terraform import orbisk_appsec_vantel_selected_hostnames.site 43253:ab12_67890
