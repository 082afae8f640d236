# The version of a legacy or shared policy that is active on production, with its status and, for a legacy policy,
# the properties on which it is active.
data "orbisk_flexrules_policy_activation" "redirects" {
  policy_id = 123456
  network   = "production"
}

output "active_version" {
  value = data.orbisk_flexrules_policy_activation.redirects.version
}
