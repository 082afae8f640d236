# The configuration's number. The import reads the whole list and sets `mode` to REPLACE: the next plan shows the
# configured mode, and an apply of APPEND or REMOVE that the list already satisfies sends it unchanged.
terraform import orbisk_appsec_selected_hostnames.site 43253
