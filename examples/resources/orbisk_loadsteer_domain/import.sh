# The ID is the domain's name. The `contract` and the `group` are not imported: the next plan shows them added.
terraform import orbisk_loadsteer_domain.shop store.example
