# A legacy policy and its newest version, with the version's match rules and activations. Set version to read another.
data "orbisk_flexrules_policy" "redirects" {
  policy_id = 123456
}

output "redirect_rules" {
  value = jsondecode(data.orbisk_flexrules_policy.redirects.match_rules)
}
