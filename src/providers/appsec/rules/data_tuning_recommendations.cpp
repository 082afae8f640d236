// orbisk_appsec_tuning_recommendations: the exceptions that the platform recommends for a policy, for one of its
// attack groups, or for one rule, as JSON, in the latest version of a configuration. The ID is the configuration's
// number.
#include "apiclient/appsec/tuning.h"
#include "core/getters.h"
#include "core/setters.h"
#include "providers/appsec/common/config_version.h"
#include "providers/appsec/common/product.h"

namespace orbisk::appsec_provider {
namespace {

using namespace plugin;

using PolicyAsked = appsec::GetTuningRecommendationsRequest;
using GroupAsked = appsec::GetAttackGroupRecommendationsRequest;
using RuleAsked = appsec::GetRuleRecommendationsRequest;

// A group, else a rule, else the whole policy.
Result<std::string> Fetch(const Context& ctx, const Meta& meta, const PolicyAsked& policy, const GroupAsked& group,
                          const RuleAsked& rule) {
  // Made once here, since each of the three branches below calls it and just one of them runs.
  const appsec::Client client = Client(meta);
  // An empty group means that none was asked for. The caller refuses a group together with a rule,
  // so testing the group first does not hide a rule.
  if (!group.Group.empty()) {
    return Encode(TRY(Logged(ctx, "GetAttackGroupRecommendations", client.GetAttackGroupRecommendations(ctx, group))));
  }
  // Rule number 0 stands for no rule. With an empty group, a `rule_id` of 12 asks for that rule,
  // while 0 falls through to the whole policy.
  if (rule.RuleID != 0) {
    return Encode(TRY(Logged(ctx, "GetRuleRecommendations", client.GetRuleRecommendations(ctx, rule))));
  }
  return Encode(TRY(Logged(ctx, "GetTuningRecommendations", client.GetTuningRecommendations(ctx, policy))));
}

// INTENDED: the policy is optional in the schema, yet a read without one fails.
Status dataSourceTuningRecommendationsRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  // This is the record whose fields are marked as having to be present, so a missing configuration
  // or policy stops the read here. The two records below repeat those values without a check of
  // their own and rely on this one coming first.
  PolicyAsked policy = TRY(GetRecord<PolicyAsked>(d));
  GroupAsked group = d.Record<GroupAsked>();
  RuleAsked rule = d.Record<RuleAsked>();
  // Checked before the version is looked up, so a contradictory configuration fails without that
  // work. A blank group or a rule of 0 counts as not given and passes.
  if (!group.Group.empty() && rule.RuleID != 0) {
    return Failure("wrong field values specified", "attack_group and rule_id fields can not be used together");
  }
  policy.Version = TRY(getLatestConfigVersion(ctx, static_cast<int>(policy.ConfigID), meta));
  // All three requests get the same version, so it does not matter here which of them Fetch will
  // send.
  group.Version = rule.Version = policy.Version;
  // Fetch returns JSON text whichever request it chose, so a single attribute serves all three
  // kinds of answer.
  TRY(SetAttrs(d, {{"json", TRY(Fetch(ctx, meta, policy, group, rule))}}));
  // The group or rule asked for leaves no mark on the ID: configuration 7 gives "7" for each of
  // them.
  d.SetId(std::to_string(policy.ConfigID));
  return {};
}

// The place and the ruleset type are bound to all three request types, because the choice between
// the requests is made only after the records are filled. A new input that each request should
// carry needs a binding for each type, or it is lost in some of the branches. `attack_group` and
// `rule_id` go to their own request alone, and their blank values count as unset, in line with the
// tests in Fetch.
DataSource dataSourceTuningRecommendations() {
  return {
      .schema =
          {
              {"config_id", Int()
                                .Required()
                                .Field(&PolicyAsked::ConfigID, {.way = Only::kToRecord, .present = true})
                                .Field(&GroupAsked::ConfigID, Only::kToRecord)
                                .Field(&RuleAsked::ConfigID, Only::kToRecord)
                                .Description("Unique identifier of the security configuration for which to return "
                                             "tuning recommendations")},
              {"security_policy_id",
               String()
                   .Optional()
                   .Field(&PolicyAsked::PolicyID, {.way = Only::kToRecord, .present = true})
                   .Field(&GroupAsked::PolicyID, Only::kToRecord)
                   .Field(&RuleAsked::PolicyID, Only::kToRecord)
                   .Description("Unique identifier of the security policy for which to return tuning recommendations")},
              {"ruleset_type",
               String()
                   .Optional()
                   .Default("active")
                   .Validate(tf::StringInSlice({"active", "evaluation"}))
                   .Field(&PolicyAsked::RulesetType, Only::kToRecord)
                   .Field(&GroupAsked::RulesetType, Only::kToRecord)
                   .Field(&RuleAsked::RulesetType, Only::kToRecord)
                   .Description("Type of the ruleset of the security configuration for which to return tuning "
                                "recommendations")},
              {"attack_group",
               String()
                   .Optional()
                   .Field(&GroupAsked::Group, {.way = Only::kToRecord, .blank_is_unset = true})
                   .Description("Unique name of a specific attack group for which to return tuning recommendations")
                   .PageNote("Left out or empty, the read returns the recommendations of the rule that `rule_id` "
                             "names, or else of the whole policy.")},
              {"rule_id",
               Int()
                   .Optional()
                   .Field(&RuleAsked::RuleID, {.way = Only::kToRecord, .blank_is_unset = true})
                   .Description("Unique name of a specific rule id for which to return tuning recommendations")
                   .PageNote("Left out or `0`, the read returns the recommendations of the attack group that "
                             "`attack_group` names, or else of the whole policy.")},
              {"json", String().Computed().Description("JSON-formatted list of the tuning recommendations for the "
                                                       "security policy, attack group or rule")},
          },
      .read = dataSourceTuningRecommendationsRead,
      .description =
          "The exceptions that the platform recommends for a security policy's firewall rules and attack groups, to avoid false positives.",
      .log = {kLogTag, "dataSourceTuningRecommendations"},
  };
}

}  // namespace

std::unique_ptr<const tf::DataSourceType> NewTuningRecommendationsDataSource() {
  return plugin::Build(dataSourceTuningRecommendations);
}

}  // namespace orbisk::appsec_provider
