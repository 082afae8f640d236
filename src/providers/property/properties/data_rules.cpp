// orbisk_property_rules and orbisk_property: rule trees as the platform holds them.
#include <algorithm>

#include "apiclient/propctl/property.h"
#include "apiclient/propctl/rule_tree.h"
#include "apiclient/propctl/version.h"
#include "base/text.h"
#include "core/getters.h"
#include "core/setters.h"
#include "core/validators.h"
#include "providers/property/common/attributes.h"
#include "providers/property/common/descriptions.h"
#include "providers/property/common/errors.h"
#include "providers/property/common/lookups.h"

namespace orbisk::property_provider {
namespace {

using namespace plugin;
using propctl::GetRuleTreeRequest;

// Whether the platform lists the format. An empty text, as from an argument left out, passes
// without a call. If the list cannot be fetched, that is an error of its own and not the answer
// that the format is unknown.
Result<bool> isValidRuleFormat(const Context& ctx, const propctl::Client& client, const std::string& format) {
  if (format.empty()) return true;
  const auto formats = TRY(client.GetRuleFormats(ctx)).RuleFormats.Items;
  // The match is exact: `V2024-01-09` is not found in a list that has `v2024-01-09`.
  return std::ranges::find(formats, format) != formats.end();
}

// For the configured version, or else for the latest, wherever the platform says that it lives.
Result<GetRuleTreeRequest> RuleTreeRequest(const Context& ctx, const ResourceData& d, const Meta& meta) {
  GetRuleTreeRequest request = TRY(GetRecord<GetRuleTreeRequest>(d));
  // No attribute stands for the two validation settings, so they are set here for every request,
  // whichever version it asks for.
  request.ValidateMode = propctl::kValidateModeFull;
  request.ValidateRules = true;
  // A given version is asked for with the contract and group as configured, even if they are
  // empty. Only 0 leads to the lookup, after which the number, contract and group are all replaced
  // from one answer, so that they belong together.
  if (request.PropertyVersion != 0) return request;
  const auto latest = TRY(Client(meta).GetLatestVersion(
      ctx, {.PropertyID = request.PropertyID, .ContractID = request.ContractID, .GroupID = request.GroupID}));
  request.PropertyVersion = latest.Version.PropertyVersion;
  request.ContractID = latest.ContractID;
  request.GroupID = latest.GroupID;
  return request;
}

// Wraps the rules in the type that is also decoded when rules are sent, so that the text has the
// shape which a resource's `rules` argument takes. The rules are received by value, which lets the
// caller move them in.
Result<std::string> EncodeRules(const Context& ctx, propctl::Rules rules) {
  Result<std::string> text = Encode(propctl::RulesUpdate{.Rules = std::move(rules)}, kTwoBlanks);
  if (!text.ok()) ctx.Log().Debug("Creating rule tree resulted in invalid JSON: {}", text.error());
  return std::move(text).Wrap("invalid JSON result");
}

// Checks the format before anything else, so that an unsupported one is refused by name rather
// than by a failed request for the tree. The version is settled next, and only then is the tree
// fetched.
Status dataPropertyRulesRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  if (const std::string format = d.String("rule_format"); !TRY(isValidRuleFormat(ctx, Client(meta), format))) {
    return Errorf("given 'rule_format' is not supported: {}", Quote(format));
  }
  const auto request = TRY(RuleTreeRequest(ctx, d, meta));
  auto tree = TRY(Client(meta).GetRuleTree(ctx, request));
  // Moves the rules out of the answer, so `tree.Rules` is not to be used after this. The record
  // written further down is not affected, as the schema binds only the rule format of it.
  const std::string rules = TRY(EncodeRules(ctx, std::move(tree.Rules)));
  d.SetId(request.PropertyID);
  // Of the request's fields, the schema lets only the version go to the state. Left out while the
  // latest is 5, it is stored as 5; the IDs stay as configured.
  TRY(d.SetRecord(request));
  TRY(SetAttrs(d, {{"rules", rules}}));
  TRY(d.SetRecord(tree));
  // Errors in the tree do not fail the read. They are set as JSON beside the rules, and without
  // any the attribute is left unset.
  if (tree.Response.Errors.empty()) return {};
  const std::string errors = TRY(Encode(tree.Response.Errors));
  return SetAttrs(d, {{"errors", errors}});
}

Block rulesDataSourceSchema() {
  // The common part of `contract_id` and `group_id`. Each then requires the other, so a
  // configuration gives both or neither, and never half of a place.
  const Attribute scope = String().Optional().Computed().Validate(IsNotBlank);
  return {
      {"contract_id", scope.RequiredWith({"group_id"})
                          .StateFunc(addPrefixToState("ctr_"))
                          .Field(&GetRuleTreeRequest::ContractID, {.way = Only::kToRecord, .prefix = "ctr_"})
                          .Description("The property's contract, such as \"ctr_1-ABC\", given with `group_id`; "
                                       "without them the platform finds it")},
      {"group_id", scope.RequiredWith({"contract_id"})
                       .StateFunc(addPrefixToState("grp_"))
                       .Field(&GetRuleTreeRequest::GroupID, {.way = Only::kToRecord, .prefix = "grp_"})
                       .Description("The property's group, such as \"grp_12345\", given with `contract_id`")},
      {"property_id", String()
                          .Required()
                          .Validate(IsNotBlank)
                          .StateFunc(addPrefixToState("prp_"))
                          .Field(&GetRuleTreeRequest::PropertyID, {.way = Only::kToRecord, .present = true})
                          .Description(about::kPropertyID)},
      {"version",
       Int()
           .Optional()
           .Computed()
           .Field(&GetRuleTreeRequest::PropertyVersion, {.blank_is_unset = true})
           .PageNote("Left out or `0`, the read takes the latest version.")
           .Description(
               "This is a computed value - provider will always use 'latest' version, providing own version number is not supported")},
      {"rules", String().Computed().Description("JSON Rule representation")},
      // Computed too, so that a read during apply is not planned as the configuration's null.
      {"rule_format", String()
                          .Optional()
                          .Computed()
                          .Field(&GetRuleTreeRequest::RuleFormat, Only::kToRecord)
                          .Field(&propctl::GetRuleTreeResponse::RuleFormat, Only::kToState)
                          .Description("Rule format")},
      {"errors",
       String().Computed().Description(
           "The errors that the platform finds in the rule tree, as a JSON list; empty where there are none")},
  };
}

// Takes the version from `LatestVersion`, in which the caller may have put another number. The
// request is filled by position, in the order of property, version, contract and group.
Result<propctl::GetRuleTreeResponse> getRulesForProperty(const Context& ctx, const propctl::Property& property,
                                                         const Meta& meta) {
  return Client(meta)
      .GetRuleTree(ctx, {property.PropertyID, property.LatestVersion, property.ContractID, property.GroupID})
      .Wrap("{}", ErrRulesNotFound);
}

Status dataPropertyRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("Reading Property");
  const std::string name = TRY(GetStringValue("name", d));
  propctl::Property property = TRY(findProperty(ctx, name, meta));
  // Reuses the field for the version to read. With 3 configured and 8 as the latest it becomes 3;
  // if no version can be got from the configuration, it stays 8.
  property.LatestVersion = GetIntValue("version", d).ValueOr(property.LatestVersion);
  const auto tree = TRY(getRulesForProperty(ctx, property, meta));
  // The whole answer is encoded and not just its rules, so this text has more around the tree than
  // the `rules` of orbisk_property_rules, and one cannot stand in for the other.
  const std::string rules = TRY(Encode(tree));
  d.SetId(property.PropertyID);
  return SetAttrs(d, {{"rules", rules}});
}

DataSource dataSourcePropertyRules() {
  return {.schema = rulesDataSourceSchema(),
          .read = dataPropertyRulesRead,
          .schema_version = 1,
          .description =
              "The rule tree of a property's latest version, as JSON, with its rule format and the errors "
              "that the platform finds in it.",
          .log = {kLogTag, "dataPropertyRules"}};
}

// No attribute is bound to a field here. The read gets and sets them by name, so a renamed
// attribute has to be changed in dataPropertyRead as well.
DataSource dataSourceProperty() {
  return {
      .schema = {{"name", String().Required().Description(about::kPropertyName)},
                 {"version", Int().Optional().Description("The version whose rules to read; without it, the latest")},
                 {"rules", String().Computed().Description("The version's rule tree, as JSON")}},
      .read = dataPropertyRead,
      .description =
          "A property found by its name, with the rule tree of one of its versions as JSON; the ID is "
          "the property's.",
      .log = {kLogTag, "dataProperty"}};
}

}  // namespace

// Hands the provider the data source that takes a property ID and checks the rule format.
std::unique_ptr<const tf::DataSourceType> NewPropertyRulesDataSource() {
  return plugin::Build(dataSourcePropertyRules);
}

// The counterpart that starts from a property's name and looks up the ID itself.
std::unique_ptr<const tf::DataSourceType> NewPropertyDataSource() { return plugin::Build(dataSourceProperty); }

}  // namespace orbisk::property_provider
