// orbisk_flexrules_policy (data source): a legacy policy and one of its versions, the newest unless one is given. The
// ID is "<policy>:<version>", or the policy's alone when it has no version.
#include "apiclient/flexrules/versions.h"
#include "core/getters.h"
#include "providers/flexrules/common/descriptions.h"
#include "providers/flexrules/policies/policy_strategy.h"

namespace orbisk::flexrules_provider {
namespace {

using namespace plugin;
using tf::Value;

using flexrules::Policy;
using flexrules::PolicyActivation;
using flexrules::PolicyInfo;
using flexrules::PolicyVersion;
using flexrules::PropertyInfo;

// Encodes a part of the version as indented JSON text, for attributes that hold a structure as one
// string. The wrapper only adds the context to the error.
template <class T>
Result<std::string> Indented(const T& value) {
  Result<std::string> text = Encode(value, kTwoBlanks);
  if (!text.ok()) return Errorf("cannot marshal json {}", text.error());
  return text;
}

// Gives every failed write to the state the same prefix, so that the callers can pass it on with
// TRY.
Status Stored(Status set) {
  if (!set.ok()) return Errorf("could not set schema attributes: {}", set.error());
  return {};
}

Status populateSchemaFieldsWithPolicyVersion(const PolicyVersion& version, ResourceData& d) {
  // Both texts are made before the first write, so an encoding error leaves the resource data
  // untouched by this function.
  const std::string rules = TRY(Indented(version.MatchRules));
  const std::string warnings = TRY(Indented(version.Warnings));
  // Fills the attributes bound to PolicyVersion. `match_rules` and `warnings` have no binding in
  // the schema, so they are set by hand on the next lines.
  TRY(Stored(d.SetRecord(version)));
  TRY(Stored(d.Set("match_rules", rules)));
  return Stored(d.Set("warnings", warnings));
}

// A version of 0 is no version.
Result<std::optional<int64_t>> WantedVersion(const Context& ctx, const ResourceData& d, const Meta& meta,
                                             int64_t policy_id) {
  // A version from the configuration is used as it stands, without asking for the latest.
  // Otherwise the answer of FindLatestPolicyVersion is passed on, and an empty optional means that
  // the policy has no version. With `version` set to 3 the result is 3.
  if (const Result<int64_t> given = GetIntValue("version", d); given.ok()) return std::optional<int64_t>(*given);
  return LegacyPolicyStrategy(meta)->FindLatestPolicyVersion(ctx, policy_id);
}

// Reads in two steps, the version first and then the policy, and sets the ID only after both have
// succeeded. Every error above that point returns without setting an ID.
Status dataSourceFlexrulesPolicyRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  // The request is filled from the schema: `policy_id` is the attribute bound to GetPolicyRequest.
  // The same request is used again for GetPolicy below.
  const flexrules::GetPolicyRequest place = TRY(GetRecord<flexrules::GetPolicyRequest>(d));
  const int64_t policy_id = place.PolicyID;
  const std::optional<int64_t> version = TRY(WantedVersion(ctx, d, meta, policy_id));
  const flexrules::Client client = Client(meta);
  // A policy without any version is no error: this block is skipped, the attributes of the version
  // are not written, and the read goes on with the policy alone.
  if (version) {
    ctx.Log().Debug("Getting Policy Version");
    const auto found = TRY(client.GetPolicyVersion(ctx, {.PolicyID = policy_id, .Version = *version}));
    // The service can still return a version that is marked as deleted, so the flag is checked
    // before anything of that version is stored.
    if (found.Deleted) return Errorf("specified policy version is deleted: version = {}", *version);
    TRY(populateSchemaFieldsWithPolicyVersion(found, d));
  }
  ctx.Log().Debug("Getting Policy");
  const Policy policy = TRY(client.GetPolicy(ctx, place));
  if (policy.Deleted) return Errorf("specified policy is deleted: policy_id = {}", policy_id);
  // Comes after the version's record without overwriting it, because each attribute is bound to
  // one of the two records: `description` takes the policy's text, and `version_description` that
  // of the version.
  TRY(Stored(d.SetRecord(policy)));
  // Policy 1234 with version 5 gets the ID "1234:5"; without a version it gets "1234". The number
  // is the version that was read, so the ID changes when a newer version becomes the latest and
  // none is given.
  d.SetId(version ? fmt::format("{}:{}", policy_id, *version) : std::to_string(policy_id));
  return {};
}

// The network as the platform words it.
Value NetworkOf(const PolicyActivation& activation) { return std::string(activation.Network); }

Block PolicyInfoBlock() {
  // All rows are computed and bound to PolicyInfo. The block is nested in ActivationBlock, so its
  // `version` and `status` belong to one activation and not to the version that the data source
  // reads.
  return {
      {"policy_id", Int()
                        .Computed()
                        .Field(&PolicyInfo::PolicyID)
                        .Description("An integer ID that is associated with all versions of a policy")},
      {"name", String().Computed().Field(&PolicyInfo::Name).Description("The name of the policy")},
      {"version",
       Int().Computed().Field(&PolicyInfo::Version).Description("The version number of the activated policy")},
      {"status",
       String()
           .Computed()
           .Field(&PolicyInfo::Status)
           .Description("The activation status for the policy: active, inactive, deactivated, pending or failed")},
      {"status_detail", String()
                            .Computed()
                            .Field(&PolicyInfo::StatusDetail)
                            .Description("Information about the status of an activation operation")},
      {"activated_by", String()
                           .Computed()
                           .Field(&PolicyInfo::ActivatedBy)
                           .Description("The name of the user who activated the policy")},
      {"activation_date", Int()
                              .Computed()
                              .Field(&PolicyInfo::ActivationDate)
                              .Description("The date on which the policy was activated (in milliseconds since Epoch)")},
  };
}

Block PropertyInfoBlock() {
  // The counterpart of PolicyInfoBlock for the property in the same activation. Names such as
  // `version`, `status` and `activated_by` occur in both blocks, but they are bound to different
  // records, so a change to one does not reach the other.
  return {
      {"name", String().Computed().Field(&PropertyInfo::Name).Description("The name of the property")},
      {"version",
       Int().Computed().Field(&PropertyInfo::Version).Description("The version number of the activated property")},
      {"group_id", Int()
                       .Computed()
                       .Field(&PropertyInfo::GroupID)
                       .Description("Defines the group association for the policy or property")},
      {"status",
       String()
           .Computed()
           .Field(&PropertyInfo::Status)
           .Description(
               "The activation status for the property. Can be active, inactive, deactivated, pending or failed")},
      {"activated_by", String()
                           .Computed()
                           .Field(&PropertyInfo::ActivatedBy)
                           .Description("The name of the user who activated the property")},
      {"activation_date",
       Int()
           .Computed()
           .Field(&PropertyInfo::ActivationDate)
           .Description("The date on which the property was activated (in milliseconds since Epoch)")},
  };
}

Block ActivationBlock() {
  // `network` is bound to the function NetworkOf and not to a member, since the activation's value
  // must first be turned into a std::string. The two nested sets are filled from the members of
  // the same activation.
  return {
      {"api_version", String().Computed().Field(&PolicyActivation::APIVersion).Description(about::kAPIVersion)},
      {"network", String().Computed().Field(NetworkOf).Description(
                      "The network type, either 'staging' or 'prod' where a property or "
                      "a Flexrule policy has been activated")},
      {"policy_info", SetOf(PolicyInfoBlock())
                          .Computed()
                          .Field(&PolicyActivation::PolicyInfo)
                          .Description("The object containing Flexrule policy information")},
      {"property_info",
       SetOf(PropertyInfoBlock())
           .Computed()
           .Field(&PolicyActivation::PropertyInfo)
           .Description("A set containing information about the property associated with a particular Flexrule "
                        "policy")},
  };
}

DataSource dataSourceFlexrulesPolicy() {
  // The bindings name several records: GetPolicyRequest for the input, Policy and PolicyVersion
  // for the output. `policy_id` only goes from the configuration to the request. `version` only
  // goes to the state, and WantedVersion reads the configured one by itself; being both optional
  // and computed, it can be given by the user or filled with the version that was found. A new
  // attribute without a binding has to be set by hand, as `match_rules` and `warnings` are.
  return {
      .schema =
          {
              {"policy_id",
               Int()
                   .Required()
                   .Field(&flexrules::GetPolicyRequest::PolicyID, {.way = Only::kToRecord, .present = true})
                   .Description("An integer ID that is associated with a policy")},
              {"version", Int()
                              .Optional()
                              .Computed()
                              .Field(&PolicyVersion::Version, Only::kToState)
                              .Description(about::kPolicyVersion)},
              {"group_id", Int().Computed().Field(&Policy::GroupID).Description(about::kPolicyGroupID)},
              {"name", String().Computed().Field(&Policy::Name).Description(about::kPolicyName)},
              {"api_version", String().Computed().Field(&Policy::APIVersion).Description(about::kAPIVersion)},
              {"flexrule_id", Int().Computed().Field(&Policy::FlexruleID).Description("Defines the policy type")},
              {"flexrule_code", String()
                                    .Computed()
                                    .Field(&Policy::FlexruleCode)
                                    .Description("Code for the type of Flexrule (JVN, BX, HG, QM, OD or TW)")},
              {"revision_id", Int()
                                  .Computed()
                                  .Field(&PolicyVersion::RevisionID)
                                  .Description("Unique ID given to every policy version update")},
              {"description", String().Computed().Field(&Policy::Description).Description(about::kPolicyDescription)},
              {"version_description", String()
                                          .Computed()
                                          .Field(&PolicyVersion::Description)
                                          .Description("The description of this specific version")},
              {"rules_locked",
               Bool()
                   .Computed()
                   .Field(&PolicyVersion::RulesLocked)
                   .Description("If true, you cannot edit the match rules for the Flexrule policy version")},
              {"match_rules", String().Computed().Description(about::kPolicyRules)},
              {"match_rule_format", String()
                                        .Computed()
                                        .Field(&PolicyVersion::MatchRuleFormat)
                                        .Description("The version of the Flexrule-specific matchRules")},
              {"warnings", String().Computed().Description(about::kPolicyWarnings)},
              {"activations", SetOf(ActivationBlock())
                                  .Computed()
                                  .Field(&PolicyVersion::Activations)
                                  .Description("A set of current policy activation information")},
          },
      .read = dataSourceFlexrulesPolicyRead,
      .description =
          "Reads a policy that is not shared, with one of its versions, by default its latest: the match "
          "rules, warnings and activations of that version.",
      .log = {kLogTag, "dataSourceFlexrulesPolicy"},
  };
}

}  // namespace

// Passes the function itself to Build, not a finished declaration. The caller owns the data source
// that comes back.
std::unique_ptr<const tf::DataSourceType> NewPolicyDataSource() { return plugin::Build(dataSourceFlexrulesPolicy); }

}  // namespace orbisk::flexrules_provider
