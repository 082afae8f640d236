resource "orbisk_tiercache_configuration" "video" {
  config_name  = "video"
  contract_id  = "ctr_C-1"
  property_ids = ["prp_11"]
  comments     = "Shields the video origin"

  location {
    traffic_type_id = 2
    comments        = "Next to the origin"

    capacity {
      value = 500
      unit  = "GB"
    }
  }
}

# A new revision is activated in its turn. Destroying this resource leaves the configuration active.
# The revision leaves out traffic_type_id: a change of that alone is activated by the following apply.
resource "orbisk_tiercache_activation" "video" {
  config_id = orbisk_tiercache_configuration.video.id
  revision  = orbisk_tiercache_configuration.video.revision
}
