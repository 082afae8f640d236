# Writes the bundle of the script's newest version to local_bundle, making its folders, and reports its hash.
data "orbisk_scriptlet" "hello" {
  scriptlet_id = 42
  local_bundle = "downloads/hello-world.tgz"
}
