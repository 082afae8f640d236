# The highest version of a load balancer. Set version to read another.
data "orbisk_flexrules_jovarin" "shop" {
  origin_id = "shop_lb"
}

output "shop_data_centers" {
  value = data.orbisk_flexrules_jovarin.shop.data_centers
}
