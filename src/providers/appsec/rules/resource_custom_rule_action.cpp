// orbisk_appsec_custom_rule_action: the action that one policy gives one custom rule, in the version that
// getModifiableConfigVersion chooses. Every rule has an action in every policy, so a create sets it and a destroy sets
// "none". The ID is "configID:policyID:customRuleID".
//
// The rule forces replacement: an update writes to the rule that the ID names, so another rule in the configuration
// would otherwise never get its action, while the old one kept it.
#include "apiclient/appsec/custom_rule.h"
#include "core/getters.h"
#include "providers/appsec/common/actions.h"
#include "providers/appsec/common/config_version.h"
#include "providers/appsec/common/place_rows.h"
#include "providers/appsec/common/product.h"
#include "providers/appsec/common/resource_id.h"

namespace orbisk::appsec_provider {
namespace {

using namespace plugin;

constexpr std::string_view kWriter = "customRuleAction";

using Place = appsec::GetCustomRuleActionRequest;
using Writing = appsec::UpdateCustomRuleActionRequest;

struct ActionID {
  int config = 0;
  std::string policy;
  int64_t rule = 0;
};

Result<ActionID> FromID(const ResourceData& d) {
  std::vector<std::string> parts = TRY(splitID(d.Id(), 3, "configID:securityPolicyID:customRuleID"));
  const int config = TRY(ParseNumber(parts[0], "configID:securityPolicyID:customRuleID"));
  return ActionID{.config = config,
                  .policy = std::move(parts[1]),
                  .rule = TRY(ParseNumber(parts[2], "configID:securityPolicyID:customRuleID"))};
}

// The action, sent to the rule that the ID names.
Status Send(const Context& ctx, std::string_view call, const ActionID& id, int version, Writing request,
            const Meta& meta) {
  request.ConfigID = id.config;
  request.Version = version;
  request.PolicyID = id.policy;
  request.RuleID = id.rule;
  TRY(Logged(ctx, call, Client(meta).UpdateCustomRuleAction(ctx, request)));
  return {};
}

// A rule that the policy does not list reads as an empty action, which the next plan sets again.
Status resourceCustomRuleActionRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("in resourceCustomRuleActionRead");
  const ActionID id = TRY(FromID(d));
  const Place place{.ConfigID = id.config,
                    .Version = TRY(getLatestConfigVersion(ctx, id.config, meta)),
                    .PolicyID = id.policy,
                    .RuleID = id.rule};
  const auto action = TRY(Logged(ctx, "getCustomRuleAction", Client(meta).GetCustomRuleAction(ctx, place)));
  TRY(d.SetRecord(place));
  return d.SetRecord(action);
}

Status resourceCustomRuleActionCreate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("in resourceCustomRuleActionCreate");
  ActionID id{.config = static_cast<int>(TRY(GetIntValue("config_id", d)))};
  const int version = TRY(getModifiableConfigVersion(ctx, id.config, kWriter, meta));
  id.policy = TRY(GetStringValue("security_policy_id", d));
  id.rule = TRY(GetIntValue("custom_rule_id", d));
  TRY(Send(ctx, "createCustomRuleAction", id, version, d.Record<Writing>(), meta));
  d.SetId(fmt::format("{}:{}:{}", id.config, id.policy, id.rule));
  return resourceCustomRuleActionRead(ctx, d, meta);
}

Status resourceCustomRuleActionUpdate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("in resourceCustomRuleActionUpdate");
  const ActionID id = TRY(FromID(d));
  const int version = TRY(getModifiableConfigVersion(ctx, id.config, kWriter, meta));
  TRY(Send(ctx, "updateCustomRuleAction", id, version, d.Record<Writing>(), meta));
  return resourceCustomRuleActionRead(ctx, d, meta);
}

Status resourceCustomRuleActionDelete(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("in resourceCustomRuleActionDelete");
  const ActionID id = TRY(FromID(d));
  const int version = TRY(getModifiableConfigVersion(ctx, id.config, kWriter, meta));
  return Send(ctx, "removeCustomRuleAction", id, version, {.Action = "none"}, meta);
}

Resource resourceCustomRuleAction() {
  return {
      .schema =
          {
              {"config_id", ConfigIDRow().Field(&Place::ConfigID, Only::kToState)},
              {"security_policy_id", PolicyIDRow().Field(&Place::PolicyID, Only::kToState)},
              {"custom_rule_id",
               Int()
                   .Required()
                   .ForceNew()
                   .Field(&Place::RuleID, Only::kToState)
                   .Description("Unique identifier of the custom rule whose action is being modified")},
              {"custom_rule_action", String()
                                         .Required()
                                         .Validate(ValidateActions)
                                         .Field(&Writing::Action, Only::kToRecord)
                                         .Field(&appsec::GetCustomRuleActionResponse::Action, Only::kToState)
                                         .Description("Action to be taken when the custom rule is invoked")},
          },
      .create = resourceCustomRuleActionCreate,
      .read = resourceCustomRuleActionRead,
      .update = resourceCustomRuleActionUpdate,
      .remove = resourceCustomRuleActionDelete,
      .import = ImportStatePassthrough,
      .customize_diff = plugin::All({VerifyIDUnchanged}),
      .description = "What a security policy does when one custom rule matches; a destroy sets the action to \"none\".",
      .log = {kLogTag, "resourceCustomRuleAction"},
  };
}

}  // namespace

std::unique_ptr<const tf::ResourceType> NewCustomRuleActionResource() {
  return plugin::Build(resourceCustomRuleAction);
}

}  // namespace orbisk::appsec_provider
