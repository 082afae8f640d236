# Keeps version 3 of a legacy policy active on staging for two properties. A property dropped from the set is taken
# off the policy; destroying the resource takes every property on that network off the policy. For a shared policy,
# leave out associated_properties.
resource "orbisk_flexrules_policy_activation" "redirects" {
  policy_id             = 123456
  network               = "staging"
  version               = 3
  associated_properties = ["shop.example.com", "www.example.com"]

  timeouts {
    default = "2h"
  }
}
