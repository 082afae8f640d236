data "orbisk_tiercache_configuration" "video" {
  id = 12345
}

output "status" {
  value = data.orbisk_tiercache_configuration.video.status
}
