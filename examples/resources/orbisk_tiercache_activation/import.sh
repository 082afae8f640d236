# The ID of a configuration that is active.
terraform import orbisk_tiercache_activation.video 5000000001
