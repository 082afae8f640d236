#!/usr/bin/env python3
"""What a rule catalogue of the published ones' size costs: see large_catalogue.py."""
from measure import report, sandbox, schema_calls, show_schema_call, workspace

LARGE = "bench/large-catalogue-provider"
NO_BUILDER = 'data "orbisk_groups" "it" {}\n'
BEHAVIOR = """
behavior {
  made_up_entry%d {
    made_up_option0 = true
    made_up_option1 = "404"
    made_up_option2 = "text"
    made_up_option3 { part_id = count.index }
  }
}"""
BUILDERS = """
data "orbisk_property_rules_builder" "child" {
  count = 99
  rules_v2024_01_09 {
    name = "rule ${count.index}"
    criterion {
      made_up_entry222 { made_up_option0 = true }
    }%s
  }
}
data "orbisk_property_rules_builder" "default" {
  rules_v2024_01_09 {
    name     = "default"
    children = data.orbisk_property_rules_builder.child[*].json
  }
}
""" % "".join(BEHAVIOR % i for i in range(3))


def memory_without_builders(here):
    """Of the last launch of a validation. Only the first is asked for the schema."""
    here.write("main.tf", NO_BUILDER)
    here.terraform("validate")
    return here.launches()[-1].memory


def show(name, figures, missed):
    print(f"{name:28} {figures}{'   MISSED' if missed else ''}", flush=True)


# A tenth over what was measured: 46 times the CPU time of the probe's schema call and 42 MB, and for the plan 3% of the
# CPU time.
show_schema_call("schema call", schema_calls(LARGE), ratio=51, memory=46)

with workspace() as here:
    usual = memory_without_builders(here)

with sandbox() as platform, workspace(platform.env, provider=LARGE) as here:
    unasked = memory_without_builders(here)
    # A loaded catalogue takes several times this margin.
    show("launch without a builder", f"{unasked:.1f} MB (goal: the {usual:.1f} MB of the catalogue that ships)",
         unasked > usual + 2)

    here.write("main.tf", BUILDERS)
    report("100 rule builders", here.terraform("plan"), share=0.033)
