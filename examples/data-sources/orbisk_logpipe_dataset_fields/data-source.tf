# Without product_id, the fields of every product.
data "orbisk_logpipe_dataset_fields" "fields" {
  product_id = "FLC"
}

output "field_ids" {
  value = { for field in data.orbisk_logpipe_dataset_fields.fields.dataset_fields : field.dataset_field_name => field.dataset_field_id }
}
