# The ID is the domain and the map's name, joined by a colon.
terraform import orbisk_loadsteer_cidrmap.map shop.example:map
