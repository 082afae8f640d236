#!/usr/bin/env python3
"""What a rule catalogue of the published ones' size costs: see large_catalogue.py."""
from statistics import median

from measure import Launch, report, sandbox, workspace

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


def launches_without_builders(here):
    """The median first and last Launch of a validation. Only the first is asked for the schema."""
    here.write("main.tf", NO_BUILDER)
    runs = []
    for _ in range(9):
        here.terraform("validate")
        runs.append(here.launches())
    return [Launch(*map(median, zip(*(run[which] for run in runs)))) for which in (0, -1)]


def show(name, figures, missed):
    print(f"{name:28} {figures}{'   MISSED' if missed else ''}", flush=True)


with workspace() as here:
    _, usual = launches_without_builders(here)

with sandbox() as platform, workspace(platform.env, provider=LARGE) as here:
    asked, unasked = launches_without_builders(here)
    call = asked.cpu - unasked.cpu
    show("schema call", f"{call * 1000:.0f} ms CPU on top of a launch's {unasked.cpu * 1000:.0f}, {asked.memory:.0f} MB "
         "(goals: 50 ms, 60 MB)", round(call, 3) > 0.05 or asked.memory > 60)
    # A loaded catalogue takes several times this margin.
    show("launch without a builder", f"{unasked.memory:.1f} MB (goal: the {usual.memory:.1f} MB of the catalogue that ships)",
         unasked.memory > usual.memory + 2)

    here.write("main.tf", BUILDERS)
    report("100 rule builders", here.terraform("plan"), share=0.15)
