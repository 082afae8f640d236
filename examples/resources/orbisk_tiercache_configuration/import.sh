# The ID of the configuration. One with multi-CDN settings cannot be imported.
terraform import orbisk_tiercache_configuration.video 5000000001
