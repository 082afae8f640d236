# The bundle beside this example, in examples/resources/orbisk_scriptlets_activation/bundles, holds main.js and
# bundle.json; `tar -czf bundles/hello-world.tgz main.js bundle.json` makes one of yours.
resource "orbisk_scriptlet" "hello" {
  name             = "hello-world"
  group_id         = "grp_12345"
  resource_tier_id = 100
  local_bundle     = "bundles/hello-world.tgz"
}

# A new version of the script is activated as soon as it is uploaded. An activation already under way is waited for
# and taken over. A note travels only with a new activation. Destroying this resource deactivates the version.
resource "orbisk_scriptlets_activation" "staging" {
  scriptlet_id = orbisk_scriptlet.hello.scriptlet_id
  version      = orbisk_scriptlet.hello.version
  network      = "STAGING"
  note         = "Hello world, as reviewed"

  timeouts {
    default = "45m"
    delete  = "1h"
  }
}
