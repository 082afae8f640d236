data "orbisk_property_products" "available" {
  contract_id = "ctr_1-ABC"
}

output "products" {
  value = { for p in data.orbisk_property_products.available.products : p.product_name => p.product_id }
}
