#!/usr/bin/env python3
"""What the image policy blocks cost: the schema call of the provider that holds them, an unchanged plan of one rules
builder, which uses none of them, and five image policy data sources of twenty transformations three levels deep, each
feeding an image policy of one policy set, planned unchanged."""
from statistics import median

from measure import report, sandbox, schema_call, workspace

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

# A tenth over what was measured: 3.4 ms and 9 MB.
times, peaks = zip(*(schema_call() for _ in range(9)))
missed = median(times) > 3.7 or max(peaks) > 9.9
print(f"{'schema call':28} {median(times):.1f} ms CPU (from {min(times):.1f} to {max(times):.1f}), {max(peaks):.0f} MB "
      f"(goals: 3.7 ms, 9.9 MB){'   MISSED' if missed else ''}", flush=True)

# Within a tenth of what it cost before the image policies, as measured at the commit before them: 16 to 18% of the
# CPU time and 21 MB.
with sandbox() as platform, workspace(platform.env) as here:
    here.apply(RULES_BUILDER)
    report("1 rules builder", here.unchanged_plan(), share=0.198, memory=23.1)

with sandbox() as platform, workspace(platform.env) as here:
    here.apply(CONFIG)
    report("5 image policies", here.unchanged_plan(), cpu=0.11, memory=13.2)  # A tenth over 0.10 s and 12 MB.
