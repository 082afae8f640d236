# The bundle is a gzip-compressed tar file of the script's files. The one beside this example, in
# examples/resources/orbisk_scriptlet/bundles, holds main.js and bundle.json; `tar -czf bundles/hello-world.tgz main.js
# bundle.json` makes one of yours. A new version is uploaded when the names or contents of its files change; their
# order, times and modes do not count. Without local_bundle, SQX_DEFAULT_BUNDLE_URL names the file.
resource "orbisk_scriptlet" "hello" {
  name             = "hello-world"
  group_id         = "grp_12345"
  resource_tier_id = 100
  local_bundle     = "bundles/hello-world.tgz"
}
