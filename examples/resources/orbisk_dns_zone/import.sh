# The ID is the zone's name.
terraform import orbisk_dns_zone.primary example.com
