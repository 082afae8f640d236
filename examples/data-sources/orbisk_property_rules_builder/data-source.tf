# Each builder describes one rule. It knows only the behaviors and criteria of the provider's rule catalogue (see the
# guide "The rule catalogue"); a child rule given as plain JSON may hold any.
data "orbisk_property_rules_builder" "downloads" {
  rules_v2024_01_09 {
    name = "Downloads"

    criterion {
      match_cp_code {
        value { id = 12345 }
      }
    }

    behavior {
      allow_https_downgrade {}
    }
  }
}

# Its `json` and `rule_format` are the `rules` and `rule_format` of an orbisk_property.
data "orbisk_property_rules_builder" "default" {
  rules_v2024_01_09 {
    name      = "default"
    is_secure = true

    behavior {
      cp_code {
        value { id = 12345 }
      }
    }

    children = [data.orbisk_property_rules_builder.downloads.json]
  }
}
