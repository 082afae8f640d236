# The ID is the domain and the resource's name, joined by a colon.
terraform import orbisk_loadsteer_resource.load shop.example:load
