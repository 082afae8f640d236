# The ID is the script's. The next apply takes the configured local_bundle and uploads nothing if its files are those
# of the newest version.
terraform import orbisk_scriptlet.hello 42
