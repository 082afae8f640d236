/*
 * Tests the data source that renders a rule template, with its includes and variables, into JSON.
 * The fixture first writes a main file that includes a second one with two variables; the tests
 * then add their own files and apply or plan a configuration. They cover the ways to give the
 * template and its variables, errors in a template, and arguments that do not go together.
 */
#include "tests/providers/property/fixture.h"

namespace orbisk::test {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

// The body is an argument and not part of the format string, so its own braces and ${...} pass
// through unchanged.
std::string Template(std::string_view name, std::string_view body) {
  return fmt::format("data \"orbisk_property_rules_template\" \"{}\" {{\n{}\n}}\n", name, body);
}

class TemplateDataSource : public PropertyTest {
 protected:
  TemplateDataSource() {
    terraform.Write("rules/main.json", R"({"children": ["#include:parts/origin.json"]})");
    // The placeholder for the port stands in quotes, yet a number replaces it quotes and all: the
    // results have 443 and 8080 as bare numbers.
    terraform.Write("rules/parts/origin.json", R"({"host": "${env.name}.example.com", "port": "${env.port}"})");
  }
};

TEST_F(TemplateDataSource, RendersAFileOrATextWithBlocksOrFilesOfVariables) {
  terraform.Write("definitions.json", R"({"definitions": {"name": {"default": "www"}, "port": {"default": 80}}})");
  terraform.Write("values.json", R"({"port": 8080})");
  // The second source finds origin.json through template_dir, untidy slashes included. Its name
  // falls back to the default www, because values.json sets only the port, where 8080 wins over
  // the default 80.
  ApplyOnly(Template("file", R"(
    template_file = "${path.module}/rules/main.json"
    variables {
      name  = "name"
      value = "origin"
    }
    variables {
      name  = "port"
      type  = "number"
      value = 443
    })") + Template("text", R"(
    template {
      template_data = "\"#include:origin.json\""
      template_dir  = "./rules//parts/"
    }
    var_definition_file = "definitions.json"
    var_values_file     = "values.json")"));
  EXPECT_THAT(
      State("data.orbisk_property_rules_template.file"),
      HasMembers(
          {{"id", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
           {"json",
            "{\n  \"children\": [\n    {\n      \"host\": \"origin.example.com\",\n      \"port\": 443\n    }\n  ]\n}\n"}}));
  EXPECT_THAT(State("data.orbisk_property_rules_template.text"),
              HasMembers({{"id", "1cf29b26b5cc06c7c8355c687ec0d81ae771fc99"},
                          {"json", "{\n  \"host\": \"www.example.com\",\n  \"port\": 8080\n}\n\n"}}));
  // Rendering happens locally, without a request to the service.
  EXPECT_THAT(sandbox.Requests(), testing::IsEmpty());
}

TEST_F(TemplateDataSource, ABrokenTemplateIsToldWithoutItsText) {
  terraform.Env["TF_LOG"] = "debug";
  // The comma before the closing brace makes the JSON invalid, and hunter2 marks text that must
  // not reach the log.
  terraform.Write("broken/main.json", R"({"value": "hunter2",})");
  terraform.Configure(Template("unknown", R"(template_file = "rules/main.json")") +
                      Template("invalid", R"(template_file = "broken/main.json")") + Template("two", R"(
    dynamic "template" {
      for_each = ["a", "b"]
      content {
        template_data = file("broken/main.json")
        template_dir  = template.value
      }
    })"));
  const Outcome outcome = terraform.Plan();
  EXPECT_THAT(outcome.Diagnostics,
              AllOf(HasError(R"(template: rules/parts/origin.json:1: there is no variable "name")"),
                    HasError("invalid JSON result: "),
                    HasError("only single entry of template<template_data, template_dir> is allowed")));
  // Finding the snippet line proves that debug logging was on; without it, the absence of hunter2
  // would prove nothing.
  EXPECT_THAT(outcome.Log,
              AllOf(HasSubstr("Template snippet found: rules/parts/origin.json"), Not(HasSubstr("hunter2"))));
}

TEST_F(TemplateDataSource, ArgumentsThatDoNotFitAreRefused) {
  // The first source names no template at all. The second has variables next to a values file, no
  // definitions file, and a type that does not exist.
  EXPECT_THAT(PlanFails(Template("none", "") + Template("both", R"(
    template_file   = "rules/main.json"
    var_values_file = "values.json"
    variables {
      name  = "when"
      type  = "date"
      value = "today"
    })")),
              AllOf(HasError("template_file"), HasError("conflicts with"), HasError("var_definition_file"),
                    HasError("'type' has invalid value: should be 'bool', 'number', 'string' or 'jsonBlock'")));
}

}  // namespace
}  // namespace orbisk::test
