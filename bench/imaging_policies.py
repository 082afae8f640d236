#!/usr/bin/env python3
"""What the image policy blocks cost: the schema call of the provider that holds them, an unchanged plan of one rules
builder, which uses none of them, and five image policy data sources of twenty transformations three levels deep, each
feeding an image policy of one policy set, planned unchanged."""
from measure import report, sandbox, schema_calls, show_schema_call, workspace

RULES_BUILDER = """
data "orbisk_property_rules_builder" "it" {
  rules_v2024_01_09 {
    name = "default"
    behavior {
      cp_code {
        value { id = 12345 }
      }
    }
  }
}
"""

TRANSFORMATION = """
    transformations {
      compound {
        transformations {
          if_dimension {
            dimension = "width"
            value     = "%d"
            less_than {
              blur {
                sigma = "2"
              }
            }
          }
        }
      }
    }"""

POLICY = """
data "orbisk_imaging_policy_image" "p%(n)d" {
  policy {%(transformations)s
  }
}

resource "orbisk_imaging_policy_image" "p%(n)d" {
  policy_id    = "policy-%(n)d"
  policyset_id = orbisk_imaging_policy_set.it.id
  contract_id  = "1-ABC"
  json         = data.orbisk_imaging_policy_image.p%(n)d.json
}
"""

CONFIG = """
resource "orbisk_imaging_policy_set" "it" {
  contract_id = "ctr_1-ABC"
  name        = "bench"
  region      = "US"
  type        = "IMAGE"
}
""" + "".join(POLICY % {"n": n, "transformations": "".join(TRANSFORMATION % (100 + i) for i in range(20))}
              for n in range(5))

# A tenth over what was measured: 2.2 and 2.9 times the CPU time of the probe's schema call in two runs, and 9 MB.
show_schema_call("schema call", schema_calls(), ratio=3.2, memory=9.9)

# Within a tenth of what it cost before the image policies, as measured at the commit before them: 16 to 18% of the
# CPU time and 21 MB.
with sandbox() as platform, workspace(platform.env) as here:
    here.apply(RULES_BUILDER)
    report("1 rules builder", here.unchanged_plan(), share=0.198, memory=23.1)

with sandbox() as platform, workspace(platform.env) as here:
    here.apply(CONFIG)
    report("5 image policies", here.unchanged_plan(), share=0.0037, memory=13.2)  # A tenth over 0.34% and 12 MB.
