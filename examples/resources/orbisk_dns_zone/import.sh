# The ID is the zone's name. The `group` is not imported: the next plan shows it added, and that apply updates the zone.
terraform import orbisk_dns_zone.primary example.net
