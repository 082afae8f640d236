# The ID is the domain and the datacenter's number, joined by a colon.
terraform import orbisk_loadsteer_datacenter.east shop.example:3133
