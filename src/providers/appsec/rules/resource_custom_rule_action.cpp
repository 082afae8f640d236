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
#include "providers/appsec/common/family_type.h"
#include "providers/appsec/common/place_rows.h"
#include "providers/appsec/common/product.h"
#include "providers/appsec/common/resource_id.h"

namespace orbisk::appsec_provider {
namespace {

using namespace plugin;

constexpr std::string_view kWriter = "customRuleAction";
constexpr IDForm kForm = {.text = "configID:securityPolicyID:customRuleID", .object = IDForm::kNumber};

using Place = appsec::GetCustomRuleActionRequest;
using Writing = appsec::UpdateCustomRuleActionRequest;

// The action, sent to the target's rule.
Status Send(const Context& ctx, std::string_view call, const Target& t, Writing request, const Meta& meta) {
  request.ConfigID = t.config;
  request.Version = t.version;
  request.PolicyID = t.policy;
  request.RuleID = t.object;
  TRY(Logged(ctx, call, Client(meta).UpdateCustomRuleAction(ctx, request)));
  return {};
}

// A rule that the policy does not list reads as an empty action, which the next plan sets again.
Status resourceCustomRuleActionRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("in resourceCustomRuleActionRead");
  const Target t = TRY(ReadTarget(ctx, d, meta, kForm));
  const Place place{.ConfigID = t.config, .Version = t.version, .PolicyID = t.policy, .RuleID = t.object};
  const auto action = TRY(Logged(ctx, "getCustomRuleAction", Client(meta).GetCustomRuleAction(ctx, place)));
  TRY(d.SetRecord(place));
  return d.SetRecord(action);
}

Status resourceCustomRuleActionCreate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("in resourceCustomRuleActionCreate");
  const Target t = TRY(CreateTarget(ctx, d, meta, kForm, kWriter, {.object = "custom_rule_id"}));
  TRY(Send(ctx, "createCustomRuleAction", t, d.Record<Writing>(), meta));
  d.SetId(IDOf(t, kForm));
  return resourceCustomRuleActionRead(ctx, d, meta);
}

Status resourceCustomRuleActionUpdate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("in resourceCustomRuleActionUpdate");
  const Target t = TRY(WriteTarget(ctx, d, meta, kForm, kWriter));
  TRY(Send(ctx, "updateCustomRuleAction", t, d.Record<Writing>(), meta));
  return resourceCustomRuleActionRead(ctx, d, meta);
}

Status resourceCustomRuleActionDelete(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("in resourceCustomRuleActionDelete");
  const Target t = TRY(WriteTarget(ctx, d, meta, kForm, kWriter));
  return Send(ctx, "removeCustomRuleAction", t, {.Action = "none"}, meta);
}

Resource resourceCustomRuleAction() {
  return {
      .schema =
          {
              {"config_id", ConfigIDRow().RefusesBlank().Field(&Place::ConfigID, Only::kToState)},
              {"security_policy_id", PolicyIDRow().RefusesBlank().Field(&Place::PolicyID, Only::kToState)},
              {"custom_rule_id",
               Int()
                   .Required()
                   .ForceNew()
                   .RefusesBlank()
                   .Validate(FitsAnID)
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
