# A shared policy with the first version that the platform lists, and its activations on each network. Set version
# to read another.
data "orbisk_flexrules_shared_policy" "redirects" {
  policy_id = 234567
}

output "staging_version" {
  value = data.orbisk_flexrules_shared_policy.redirects.activations.staging.effective.policy_version
}
