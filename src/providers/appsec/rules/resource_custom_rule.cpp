// orbisk_appsec_custom_rule: one custom rule, as the JSON document that the user writes. A custom rule belongs to the
// configuration as a whole, outside its versions, so nothing here clones a version. The ID is
// "configID:customRuleID"; a rule is removed only while the platform lists it as unused.
#include "apiclient/appsec/custom_rule.h"
#include "core/getters.h"
#include "core/setters.h"
#include "providers/appsec/common/json_suppressors.h"
#include "providers/appsec/common/place_rows.h"
#include "providers/appsec/common/product.h"
#include "providers/appsec/common/resource_id.h"

namespace orbisk::appsec_provider {
namespace {

using namespace plugin;

using Place = appsec::GetCustomRuleRequest;
using Creation = appsec::CreateCustomRuleRequest;
using Updating = appsec::UpdateCustomRuleRequest;

struct RuleID {
  int config = 0;
  int64_t rule = 0;
};

Result<RuleID> FromID(const ResourceData& d) {
  const std::vector<std::string> parts = TRY(splitID(d.Id(), 2, "configID:customRuleID"));
  return RuleID{.config = TRY(ParseNumber(parts[0], "configID:customRuleID")),
                .rule = TRY(ParseNumber(parts[1], "configID:customRuleID"))};
}

Status resourceCustomRuleRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("in resourceCustomRuleRead");
  const RuleID id = TRY(FromID(d));
  const Place place{.ConfigID = id.config, .ID = id.rule};
  const auto rule = TRY(Logged(ctx, "getCustomRule", Client(meta).GetCustomRule(ctx, place)));
  TRY(SetAttrs(d, {{"custom_rule", TRY(Encode(rule))}}));
  return d.SetRecord(place);
}

Status resourceCustomRuleCreate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("in resourceCustomRuleCreate");
  const Creation request = TRY(GetRecord<Creation>(d));
  const auto created = TRY(Logged(ctx, "createCustomRule", Client(meta).CreateCustomRule(ctx, request)));
  d.SetId(fmt::format("{}:{}", request.ConfigID, created.ID));  // Before anything else can fail: the rule exists now.
  TRY(d.SetRecord(created));
  return resourceCustomRuleRead(ctx, d, meta);
}

Status resourceCustomRuleUpdate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("in resourceCustomRuleUpdate");
  const RuleID id = TRY(FromID(d));
  Updating request = d.Record<Updating>();
  request.ConfigID = id.config;
  request.ID = id.rule;
  TRY(Logged(ctx, "updateCustomRule", Client(meta).UpdateCustomRule(ctx, request)));
  return resourceCustomRuleRead(ctx, d, meta);
}

// A rule that a policy uses, or that is active, stays. One that the platform no longer lists is gone already.
Status resourceCustomRuleDelete(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("in resourceCustomRuleDelete");
  const RuleID id = TRY(FromID(d));
  const auto listed =
      TRY(Logged(ctx, "getCustomRules", Client(meta).GetCustomRules(ctx, {.ConfigID = id.config, .ID = id.rule})));
  if (!listed.CustomRules || listed.CustomRules->empty()) return {};
  if (listed.CustomRules->front().Status != "unused") {
    return Errorf("custom rule {} cannot be deleted, it is either active or in use", id.rule);
  }
  TRY(Logged(ctx, "removeCustomRule", Client(meta).RemoveCustomRule(ctx, {.ConfigID = id.config, .ID = id.rule})));
  return {};
}

Resource resourceCustomRule() {
  return {
      .schema =
          {
              {"config_id", ConfigIDRow()
                                .Field(&Creation::ConfigID, {.way = Only::kToRecord, .present = true})
                                .Field(&Place::ConfigID, Only::kToState)},
              {"custom_rule", String()
                                  .Required()
                                  .Validate(tf::StringIsJSON)
                                  .Field(&Creation::JsonPayloadRaw, {.way = Only::kToRecord, .present = true})
                                  .Field(&Updating::JsonPayloadRaw, Only::kToRecord)
                                  .Suppress(Suppressing(suppressEquivalentJSONDiffsGeneric))
                                  .Description("JSON-formatted definition of the custom rule")},
              {"custom_rule_id",
               Int()
                   .Computed()
                   .Field(&Place::ID, Only::kToState)
                   .Field(&appsec::CreateCustomRuleResponse::ID, Only::kToState)
                   .Description("The number that the platform gave the custom rule, the second part of the ID "
                                "\"configID:customRuleID\"")},
          },
      .create = resourceCustomRuleCreate,
      .read = resourceCustomRuleRead,
      .update = resourceCustomRuleUpdate,
      .remove = resourceCustomRuleDelete,
      .import = ImportStatePassthrough,
      .customize_diff = plugin::All({VerifyIDUnchanged}),
      .description =
          "A custom firewall rule of a security configuration, as one JSON document; a destroy removes it unless it is in use.",
      .log = {kLogTag, "resourceCustomRule"},
  };
}

}  // namespace

std::unique_ptr<const tf::ResourceType> NewCustomRuleResource() { return plugin::Build(resourceCustomRule); }

}  // namespace orbisk::appsec_provider
