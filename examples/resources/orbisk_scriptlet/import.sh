# The ID is the script's. The state then holds no `local_bundle`: the next apply takes the configured one and uploads
# nothing if its files are those of the newest version.
terraform import orbisk_scriptlet.hello 43
