# The ID is the domain and the property's name, joined by a colon.
terraform import orbisk_loadsteer_property.www shop.example:www
