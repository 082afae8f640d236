# Old paths are redirected to the new ones on the same host.
data "orbisk_flexrules_quillmere_match_rule" "moved" {
  match_rules {
    name = "moved pages"
    matches {
      match_type     = "path"
      match_value    = "/old/index.html"
      match_operator = "equals"
    }
    status_code               = 301
    redirect_url              = "/new/index.html"
    use_relative_url          = "copy_scheme_hostname"
    use_incoming_query_string = true
  }
}

resource "orbisk_flexrules_policy" "moved" {
  name          = "moved_pages"
  flexrule_code = "QM"
  group_id      = "grp_12345"
  match_rules   = data.orbisk_flexrules_quillmere_match_rule.moved.json
}
