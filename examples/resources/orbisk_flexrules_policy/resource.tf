# A legacy redirect policy. Its version 1 is written in place until it has been activated; after that, each change of
# the rules or the description makes a new version. Set is_shared = true for a shared policy.
resource "orbisk_flexrules_policy" "redirects" {
  name          = "edge_redirects"
  flexrule_code = "QM"
  group_id      = "grp_12345"
  description   = "Redirects of the old shop"
  match_rules = jsonencode([{
    name                     = "old shop"
    type                     = "qmMatchRule"
    matchURL                 = "/shop/*"
    statusCode               = 301
    redirectURL              = "/store"
    useIncomingQueryString   = true
    useIncomingSchemeAndHost = true
  }])
}
