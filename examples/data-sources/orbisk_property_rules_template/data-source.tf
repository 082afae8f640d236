# In a template, a whole string "${env.name}" becomes the variable's value, with its own type; inside a longer string,
# ${env.name} becomes its text. "#include:dir/file.json" becomes that file of the template's folder. Every file below
# the folder is read, so give templates a folder of their own. Links that lead out of it are not followed. String
# variables are inserted without escaping.
#
# The folder rules/ beside this file holds the template and the snippet that it includes:
#   main.json    {"rules": {"name": "default", "children": ["#include:origin.json"],
#                  "behaviors": [{"name": "cpCode", "options": {"value": {"id": "${env.cp_code}"}}}]}}
#   origin.json  {"name": "Origin", "behaviors": [{"name": "origin", "options": {"hostname": "${env.origin}"}}]}
data "orbisk_property_rules_template" "www" {
  template_file = "${path.module}/rules/main.json"

  variables {
    name  = "origin"
    value = "origin.example.com"
  }
  variables {
    name  = "cp_code"
    type  = "number" # Or string, bool or jsonBlock.
    value = "123456"
  }
}

# The template as a text, with the snippets of rules/, and the variables from definitions.json and staging.json.
data "orbisk_property_rules_template" "staging" {
  template {
    template_data = jsonencode({ rules = { name = "default", children = ["#include:origin.json"] } })
    template_dir  = "${path.module}/rules"
  }
  var_definition_file = "${path.module}/definitions.json"
  var_values_file     = "${path.module}/staging.json"
}
