resource "orbisk_imaging_policy_set" "example" {
  contract_id = "ctr_1-ABC"
  name        = "product images"
  region      = "EMEA"
  type        = "IMAGE"
}
