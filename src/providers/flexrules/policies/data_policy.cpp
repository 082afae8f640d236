// orbisk_flexrules_policy (data source): a legacy policy and one of its versions, the newest unless one is given. The
// ID is "<policy>:<version>", or the policy's alone when it has no version.
#include "apiclient/flexrules/versions.h"
#include "core/getters.h"
#include "providers/flexrules/policies/policy_strategy.h"

namespace orbisk::flexrules_provider {
namespace {

using namespace plugin;
using tf::Value;

Value PolicyInfoOf(const flexrules::PolicyInfo& info) {
  return Value::Object({{"policy_id", info.PolicyID},
                        {"name", info.Name},
                        {"version", info.Version},
                        {"status", info.Status},
                        {"status_detail", info.StatusDetail},
                        {"activated_by", info.ActivatedBy},
                        {"activation_date", info.ActivationDate}});
}

Value PropertyInfoOf(const flexrules::PropertyInfo& info) {
  return Value::Object({{"name", info.Name},
                        {"version", info.Version},
                        {"group_id", info.GroupID},
                        {"status", info.Status},
                        {"activated_by", info.ActivatedBy},
                        {"activation_date", info.ActivationDate}});
}

Value getSchemaActivationsFrom(const flexrules::PolicyActivations& activations) {
  std::vector<Value> elements;
  for (const flexrules::PolicyActivation& activation : activations) {
    elements.push_back(Value::Object({{"api_version", activation.APIVersion},
                                      {"network", std::string(activation.Network)},
                                      {"policy_info", Value::Set({PolicyInfoOf(activation.PolicyInfo)})},
                                      {"property_info", Value::Set({PropertyInfoOf(activation.PropertyInfo)})}}));
  }
  return Value::Set(std::move(elements));
}

template <class T>
Result<std::string> Indented(const T& value) {
  Result<std::string> text = Encode(value, kTwoBlanks);
  if (!text.ok()) return Errorf("cannot marshal json {}", text.error());
  return text;
}

Status SetAll(ResourceData& d, std::vector<std::pair<std::string_view, Value>> values) {
  for (const auto& [key, value] : values) {
    if (const Status set = d.Set(key, value); !set.ok())
      return Errorf("could not set schema attributes: {}", set.error());
  }
  return {};
}

Status populateSchemaFieldsWithPolicyVersion(const flexrules::PolicyVersion& version, ResourceData& d) {
  const std::string rules = TRY(Indented(version.MatchRules));
  const std::string warnings = TRY(Indented(version.Warnings));
  return SetAll(d, {{"version", version.Version},
                    {"version_description", version.Description},
                    {"revision_id", version.RevisionID},
                    {"rules_locked", version.RulesLocked},
                    {"match_rules", rules},
                    {"match_rule_format", version.MatchRuleFormat},
                    {"warnings", warnings},
                    {"activations", getSchemaActivationsFrom(version.Activations)}});
}

Status populateSchemaFieldsWithPolicy(const flexrules::Policy& policy, ResourceData& d) {
  return SetAll(d, {{"group_id", policy.GroupID},
                    {"name", policy.Name},
                    {"description", policy.Description},
                    {"flexrule_id", policy.FlexruleID},
                    {"flexrule_code", policy.FlexruleCode},
                    {"api_version", policy.APIVersion}});
}

// A version of 0 is no version.
Result<std::optional<int64_t>> WantedVersion(const Context& ctx, const ResourceData& d, const Meta& meta,
                                             int64_t policy_id) {
  if (const Result<int64_t> given = GetIntValue("version", d); given.ok()) return std::optional<int64_t>(*given);
  return LegacyPolicyStrategy(meta)->FindLatestPolicyVersion(ctx, policy_id);
}

Status dataSourceFlexrulesPolicyRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  const int64_t policy_id = TRY(GetIntValue("policy_id", d));
  const std::optional<int64_t> version = TRY(WantedVersion(ctx, d, meta, policy_id));
  const flexrules::Client client = Client(meta);
  if (version) {
    ctx.Log().Debug("Getting Policy Version");
    const auto found = TRY(client.GetPolicyVersion(ctx, {.PolicyID = policy_id, .Version = *version}));
    if (found.Deleted) return Errorf("specified policy version is deleted: version = {}", *version);
    TRY(populateSchemaFieldsWithPolicyVersion(found, d));
  }
  ctx.Log().Debug("Getting Policy");
  const flexrules::Policy policy = TRY(client.GetPolicy(ctx, {.PolicyID = policy_id}));
  if (policy.Deleted) return Errorf("specified policy is deleted: policy_id = {}", policy_id);
  TRY(populateSchemaFieldsWithPolicy(policy, d));
  d.SetId(version ? fmt::format("{}:{}", policy_id, *version) : std::to_string(policy_id));
  return {};
}

Block PolicyInfoBlock() {
  return {
      {"policy_id", Int().Computed().Description("An integer ID that is associated with all versions of a policy")},
      {"name", String().Computed().Description("The name of the policy")},
      {"version", Int().Computed().Description("The version number of the activated policy")},
      {"status", String().Computed().Description(
                     "The activation status for the policy: active, inactive, deactivated, pending or failed")},
      {"status_detail", String().Computed().Description("Information about the status of an activation operation")},
      {"activated_by", String().Computed().Description("The name of the user who activated the policy")},
      {"activation_date",
       Int().Computed().Description("The date on which the policy was activated (in milliseconds since Epoch)")},
  };
}

Block PropertyInfoBlock() {
  return {
      {"name", String().Computed().Description("The name of the property")},
      {"version", Int().Computed().Description("The version number of the activated property")},
      {"group_id", Int().Computed().Description("Defines the group association for the policy or property")},
      {"status",
       String().Computed().Description(
           "The activation status for the property. Can be active, inactive, deactivated, pending or failed")},
      {"activated_by", String().Computed().Description("The name of the user who activated the property")},
      {"activation_date",
       Int().Computed().Description("The date on which the property was activated (in milliseconds since Epoch)")},
  };
}

Block ActivationBlock() {
  return {
      {"api_version", String().Computed().Description("The specific version of this API")},
      {"network", String().Computed().Description("The network type, either 'staging' or 'prod' where a property or "
                                                  "a Flexrule policy has been activated")},
      {"policy_info",
       SetOf(PolicyInfoBlock()).Computed().Description("The object containing Flexrule policy information")},
      {"property_info",
       SetOf(PropertyInfoBlock())
           .Computed()
           .Description("A set containing information about the property associated with a particular Flexrule "
                        "policy")},
  };
}

DataSource dataSourceFlexrulesPolicy() {
  return {
      .schema =
          {
              {"policy_id", Int().Required().Description("An integer ID that is associated with a policy")},
              {"version", Int().Optional().Computed().Description("The version number of the policy")},
              {"group_id", Int().Computed().Description("Defines the group association for the policy. You must "
                                                        "have edit privileges for the group")},
              {"name", String().Computed().Description("The name of the policy. The name must be unique")},
              {"api_version", String().Computed().Description("The specific version of this API")},
              {"flexrule_id", Int().Computed().Description("Defines the policy type")},
              {"flexrule_code",
               String().Computed().Description("Code for the type of Flexrule (JVN, BX, HG, QM, OD or TW)")},
              {"revision_id", Int().Computed().Description("Unique ID given to every policy version update")},
              {"description", String().Computed().Description("The description of this specific policy")},
              {"version_description", String().Computed().Description("The description of this specific version")},
              {"rules_locked", Bool().Computed().Description(
                                   "If true, you cannot edit the match rules for the Flexrule policy version")},
              {"match_rules",
               String().Computed().Description("A JSON structure that defines the rules for this policy")},
              {"match_rule_format", String().Computed().Description("The version of the Flexrule-specific matchRules")},
              {"warnings", String().Computed().Description("A JSON encoded list of warnings")},
              {"activations",
               SetOf(ActivationBlock()).Computed().Description("A set of current policy activation information")},
          },
      .read = dataSourceFlexrulesPolicyRead,
      .description =
          "Reads a policy that is not shared, with one of its versions, by default its latest: the match "
          "rules, warnings and activations of that version.",
      .log = {kLogTag, "dataSourceFlexrulesPolicy"},
  };
}

}  // namespace

std::unique_ptr<const tf::DataSourceType> NewPolicyDataSource() { return plugin::Build(dataSourceFlexrulesPolicy); }

}  // namespace orbisk::flexrules_provider
