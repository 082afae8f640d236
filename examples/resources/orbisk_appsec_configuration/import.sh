# The ID is the configuration's number. The contract and group, `contract_id` and `group_id`, and a clone's origin,
# `create_from_config_id` and `create_from_version`, are not imported: the next plan shows them, and that apply updates
# only name, description and hostnames.
terraform import orbisk_appsec_configuration.site 12347
