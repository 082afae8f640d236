# The ID is the configuration's number. Contract, group and the clone's origin are not imported: the next plan shows
# them, and that apply updates only name, description and hostnames.
terraform import orbisk_appsec_configuration.site 43253
