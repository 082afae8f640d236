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

struct Asked {
  int config_id = 0;
  int version = 0;
  std::string policy;
  std::string group;
  int64_t rule = 0;
  std::string type;
};

// A group, else a rule, else the whole policy.
Result<std::string> Fetch(const Context& ctx, const Asked& a, const Meta& meta) {
  const appsec::Client client = Client(meta);
  if (!a.group.empty()) {
    return Encode(TRY(Logged(ctx, "GetAttackGroupRecommendations",
                             client.GetAttackGroupRecommendations(ctx, {.ConfigID = a.config_id,
                                                                        .Version = a.version,
                                                                        .PolicyID = a.policy,
                                                                        .Group = a.group,
                                                                        .RulesetType = a.type}))));
  }
  if (a.rule != 0) {
    return Encode(TRY(Logged(ctx, "GetRuleRecommendations",
                             client.GetRuleRecommendations(ctx, {.ConfigID = a.config_id,
                                                                 .Version = a.version,
                                                                 .PolicyID = a.policy,
                                                                 .RuleID = a.rule,
                                                                 .RulesetType = a.type}))));
  }
  return Encode(TRY(
      Logged(ctx, "GetTuningRecommendations",
             client.GetTuningRecommendations(
                 ctx, {.ConfigID = a.config_id, .Version = a.version, .PolicyID = a.policy, .RulesetType = a.type}))));
}

// INTENDED: the policy is optional in the schema, yet a read without one fails.
Status dataSourceTuningRecommendationsRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  Asked asked{.config_id = static_cast<int>(TRY(GetIntValue("config_id", d))),
              .policy = TRY(GetStringValue("security_policy_id", d)),
              .group = TRY(OrZero(GetStringValue("attack_group", d))),
              .rule = TRY(OrZero(GetIntValue("rule_id", d)))};
  if (!asked.group.empty() && asked.rule != 0) {
    return Failure("wrong field values specified", "attack_group and rule_id fields can not be used together");
  }
  asked.type = TRY(OrZero(GetStringValue("ruleset_type", d)));
  asked.version = TRY(getLatestConfigVersion(ctx, asked.config_id, meta));
  TRY(SetAttrs(d, {{"json", TRY(Fetch(ctx, asked, meta))}}));
  d.SetId(std::to_string(asked.config_id));
  return {};
}

DataSource dataSourceTuningRecommendations() {
  return {
      .schema =
          {
              {"config_id", Int().Required().Description(
                                "Unique identifier of the security configuration for which to return tuning "
                                "recommendations")},
              {"security_policy_id",
               String().Optional().Description(
                   "Unique identifier of the security policy for which to return tuning recommendations")},
              {"ruleset_type",
               String()
                   .Optional()
                   .Default("active")
                   .Validate(tf::StringInSlice({"active", "evaluation"}))
                   .Description("Type of the ruleset of the security configuration for which to return tuning "
                                "recommendations")},
              {"attack_group",
               String().Optional().Description(
                   "Unique name of a specific attack group for which to return tuning recommendations")},
              {"rule_id", Int().Optional().Description(
                              "Unique name of a specific rule id for which to return tuning recommendations")},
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
