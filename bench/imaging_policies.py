#!/usr/bin/env python3
"""Five image policy data sources of twenty transformations three levels deep, each feeding an image policy of one
policy set, planned unchanged."""
from measure import report, sandbox, workspace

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

with sandbox() as platform, workspace(platform.env) as here:
    here.apply(CONFIG)
    report("5 image policies", here.unchanged_plan(), share=0.10, memory=40)
