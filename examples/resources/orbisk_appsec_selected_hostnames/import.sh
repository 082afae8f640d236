# The configuration's number. The import reads the whole list, with the mode REPLACE.
terraform import orbisk_appsec_selected_hostnames.site 43253
