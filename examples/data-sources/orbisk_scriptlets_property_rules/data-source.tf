# The rule, as JSON, that switches the script on in a delivery configuration.
data "orbisk_scriptlets_property_rules" "hello" {
  scriptlet_id = 42
}
