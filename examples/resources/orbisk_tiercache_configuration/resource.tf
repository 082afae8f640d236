data "orbisk_tiercache_location" "east" {
  location_name = "US East"
  traffic_type  = "LIVE_VOD"
}

resource "orbisk_tiercache_configuration" "video" {
  config_name               = "video"
  contract_id               = "ctr_C-1"
  property_ids              = ["prp_11", "prp_12"]
  comments                  = "Shields the video origin"
  notification_emails       = ["operations@example.com"]
  capacity_alerts_threshold = 80

  location {
    traffic_type_id = data.orbisk_tiercache_location.east.traffic_type_id
    comments        = "Next to the origin"

    capacity {
      value = 500
      unit  = "GB"
    }
  }
}
