# The ID is the domain and the map's name, joined by a colon.
terraform import orbisk_loadsteer_asmap.map shop.example:map
