// orbisk_property_rules_template: a rule tree rendered from local files.
#include <algorithm>

#include "base/text.h"
#include "core/getters.h"
#include "core/identifiers.h"
#include "core/setters.h"
#include "core/validators.h"
#include "providers/property/common/product.h"
#include "providers/property/template/render.h"

namespace orbisk::property_provider {
namespace {

using namespace plugin;

// Needs exactly one block, since a set can hold several. Blocks with the folders "a" and "b" are
// refused with an error that names both folders, and an empty set gets the same error with no
// folder in it.
Result<MainTemplate> flattenTemplate(const tf::Value& blocks) {
  if (blocks.Size() == 1) {
    const tf::Value& block = blocks.Elements().front();
    return TemplateFromText(block["template_data"].String(), block["template_dir"].String());
  }
  // By their folders alone: Terraform logs errors, and the texts may hold sensitive variables.
  std::vector<std::string> folders;
  for (const tf::Value& block : blocks.Elements()) folders.push_back(block["template_dir"].String());
  return Errorf("{}: only single entry of template<template_data, template_dir> is allowed. Invalid template: {} ",
                ErrInvalidType, FormatList(folders));
}

// A file name takes precedence, and the `template` block is read only when `template_file` is
// empty. The schema's ExactlyOneOf on both attributes is what makes an empty name mean that the
// block was given.
Result<MainTemplate> getTemplate(const Context& ctx, const ResourceData& d) {
  if (const std::string file = d.String("template_file"); !file.empty()) return TemplateFromFile(ctx, file);
  return flattenTemplate(TRY(GetSetValue("template", d)));
}

// The variables come either from the configuration or from files and are never merged. Without a
// definitions file the `variables` blocks are converted; with one, they are not looked at.
// `var_values_file` may be unset, and then an empty path goes along with the definitions.
Result<TemplateVariables> getVariables(const Context& ctx, const ResourceData& d) {
  const std::string definitions = d.String("var_definition_file");
  if (definitions.empty()) return convertToTypedMap(d.Get("variables"));
  ctx.Log().Debug("Fetching variable definitions from file: {}", definitions);
  return getVarsFromFile(definitions, d.String("var_values_file"));
}

// Each TRY returns at the first failure, so a template or variable that cannot be read, or a
// rendering that fails, leaves both the id and `json` unset.
Status dataPropertyRulesTemplateRead(const Context& ctx, ResourceData& d, const Meta& /*meta*/) {
  const MainTemplate main = TRY(getTemplate(ctx, d));
  const TemplateVariables variables = TRY(getVariables(ctx, d));
  const std::string json = TRY(RenderRules(ctx, main, variables));
  // Only the inline text enters the id. A change in the variables, the included snippets or a
  // template file shows in `json` and leaves the id as it was.
  d.SetId(GetSHAString(main.file.empty() ? main.text : ""));
  return SetAttrs(d, {{"json", json}});
}

// Both the schema's Accepting and IsVariableType check against this list. The error message below
// spells the names out by hand, so a new type has to be added there too, and to the description of
// `type`.
constexpr std::string_view kVariableTypes[] = {"bool", "number", "string", "jsonBlock"};

tf::Diagnostics IsVariableType(const tf::Value& value, const tf::Path&) {
  // The comparison is exact, case included: "jsonBlock" passes, while "jsonblock" or an empty text
  // gets the error.
  if (std::ranges::find(kVariableTypes, value.String()) != std::end(kVariableTypes)) return {};
  return Error("'type' has invalid value: should be 'bool', 'number', 'string' or 'jsonBlock'");
}

Block Schema() {
  // The shared start of the attributes that must be given and must not be blank; each use adds its
  // own description.
  const Attribute filled = String().Required().Validate(IsNotBlank);
  // Since both fields are required and not blank, flattenTemplate can take them from its single
  // block without checking them again.
  const Block inline_template = {
      {"template_data", filled.Description("Content of the template as string")},
      {"template_dir",
       filled.Description("Directory points to a folder, which contains snippets to include into template.")},
  };
  // `value` is required but, unlike `name`, not checked for blanks, so a variable may be given an
  // empty text. A block without `type` counts as "string".
  const Block variable = {
      {"name", filled.Description("The variable's name, which the template refers to as `${env.name}`")},
      {"type",
       String()
           .Optional()
           .Default("string")
           .Validate(tf::Accepting(kVariableTypes, false, IsVariableType))
           .Description("How the value is put in: \"string\" (the default) quoted, \"number\" and \"bool\" as they "
                        "are, and \"jsonBlock\" as the JSON object or list that it holds")},
      {"value", String().Required().Description("The value, as text, such as \"42\", \"true\" or a JSON object")},
  };
  // Both attributes carry this same list, so giving neither is refused just as giving both is.
  const std::vector<std::string> sources = {"template", "template_file"};
  // The conflict between `variables` and the two files is declared on both sides, which lets
  // getVariables choose a source by `var_definition_file` alone. A values file needs a definitions
  // file beside it, for without one getVariables would never read it.
  return {
      {"template_file", String().Optional().ExactlyOneOf(sources).Description("File path to the template file")},
      {"template",
       SetOf(inline_template)
           .Optional()
           .ExactlyOneOf(sources)
           .Description("The template given inline, as one block, with the folder of the snippets it includes")},
      {"variables", SetOf(variable)
                        .Optional()
                        .ConflictsWith({"var_definition_file", "var_values_file"})
                        .Description("The variables that the template uses; or give them in files")},
      {"var_definition_file",
       String()
           .Optional()
           .ConflictsWith({"variables"})
           .Description(
               "Path of a JSON file that declares the variables, such as {\"definitions\": {\"origin\": {\"type\": "
               "\"string\", \"default\": \"origin.example.com\"}}}")},
      {"var_values_file", String()
                              .Optional()
                              .ConflictsWith({"variables"})
                              .RequiredWith({"var_definition_file"})
                              .Description("Path of a JSON file of values that replace the defaults, such as "
                                           "{\"origin\": \"other.example.com\"}")},
      {"json", String().Computed().Description("The rendered rule tree, as indented JSON")},
  };
}

// The read asks for attributes by name, so a name changed in Schema() must change in getTemplate,
// getVariables and the read as well.
DataSource dataSourcePropertyRulesTemplate() {
  return {.schema = Schema(),
          .read = dataPropertyRulesTemplateRead,
          .description =
              "A property rule tree rendered from local template files and variables, as JSON for the "
              "`rules` of a property; no request is made.",
          .log = {kLogTag, "dataPropertyRulesTemplate"}};
}

}  // namespace

std::unique_ptr<const tf::DataSourceType> NewPropertyRulesTemplateDataSource() {
  return plugin::Build(dataSourcePropertyRulesTemplate);
}

}  // namespace orbisk::property_provider
