// orbisk_appsec_custom_rule: one custom rule, as the JSON document that the user writes. A custom rule belongs to the
// configuration as a whole, outside its versions, so nothing here clones a version. The ID is
// "configID:customRuleID"; a rule is removed only while the platform lists it as unused.
#include "apiclient/appsec/custom_rule.h"
#include "core/getters.h"
#include "core/setters.h"
#include "providers/appsec/common/family_type.h"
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

// The rule is the target's object; a custom rule has no version.
constexpr IDForm kForm = {.text = "configID:customRuleID", .policy = false, .object = IDForm::kNumber};

Status resourceCustomRuleRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("in resourceCustomRuleRead");
  const Target t = TRY(TargetOf(d.Id(), kForm));
  const Place place{.ConfigID = t.config, .ID = t.object};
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
  const Target t = TRY(TargetOf(d.Id(), kForm));
  Updating request = d.Record<Updating>();
  request.ConfigID = t.config;
  request.ID = t.object;
  TRY(Logged(ctx, "updateCustomRule", Client(meta).UpdateCustomRule(ctx, request)));
  return resourceCustomRuleRead(ctx, d, meta);
}

// A rule that a policy uses, or that is active, stays. One that the platform no longer lists is gone already.
Status resourceCustomRuleDelete(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("in resourceCustomRuleDelete");
  const Target t = TRY(TargetOf(d.Id(), kForm));
  const auto listed =
      TRY(Logged(ctx, "getCustomRules", Client(meta).GetCustomRules(ctx, {.ConfigID = t.config, .ID = t.object})));
  if (!listed.CustomRules || listed.CustomRules->empty()) return {};
  if (listed.CustomRules->front().Status != "unused") {
    return Errorf("custom rule {} cannot be deleted, it is either active or in use", t.object);
  }
  TRY(Logged(ctx, "removeCustomRule", Client(meta).RemoveCustomRule(ctx, {.ConfigID = t.config, .ID = t.object})));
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
                                  .RefusesBlank(Attribute::BlankRefusedBy::kCreate)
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
      .customize_diff = plugin::All({VerifyIDUnchanged, WarnOfRefusedWrite<Creation>}),
      .description =
          "A custom firewall rule of a security configuration, as one JSON document; a destroy removes it unless it is in use.",
      .log = {kLogTag, "resourceCustomRule"},
  };
}

}  // namespace

std::unique_ptr<const tf::ResourceType> NewCustomRuleResource() { return plugin::Build(resourceCustomRule); }

}  // namespace orbisk::appsec_provider
