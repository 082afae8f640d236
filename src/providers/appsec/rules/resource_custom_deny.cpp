// orbisk_appsec_custom_deny: one custom deny action of a configuration version, as the JSON document that the user
// writes. The ID is "configID:customDenyID", the second the platform's; writes go to the version that
// getModifiableConfigVersion chooses, reads to the latest.
#include "apiclient/appsec/custom_deny.h"
#include "core/getters.h"
#include "core/setters.h"
#include "providers/appsec/common/config_version.h"
#include "providers/appsec/common/family_type.h"
#include "providers/appsec/common/json_suppressors.h"
#include "providers/appsec/common/place_rows.h"
#include "providers/appsec/common/plain_log.h"
#include "providers/appsec/common/product.h"
#include "providers/appsec/common/resource_id.h"

namespace orbisk::appsec_provider {
namespace {

using namespace plugin;

// Creates, reads, updates and deletes one custom deny action, whose body passes through as JSON
// text. The ID links the steps: create makes it from the configuration and the platform's answer,
// and the others take the configuration and the action from it. Create and update end with a read,
// so the state holds what the platform returns and not what was sent. This name is passed along
// whenever a version to write to is chosen.
constexpr std::string_view kWriter = "customDeny";
// An ID has two parts and no policy between them, and the second is kept as text: "7:abc" gives
// the configuration 7 and the object "abc".
constexpr IDForm kForm = {.text = "configID:customDenyID", .policy = false, .object = IDForm::kText};

using Place = appsec::GetCustomDenyRequest;
using Creation = appsec::CreateCustomDenyRequest;
using Updating = appsec::UpdateCustomDenyRequest;

Status resourceCustomDenyRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("in resourceCustomDenyRead");
  const Target t = TRY(ReadTarget(ctx, d, meta, kForm));
  // Serves twice: as the request, and at the end as the record that fills `config_id` and
  // `custom_deny_id`. Since both come from the ID, a read after an import, where nothing else is
  // known yet, can fill them too.
  const Place place{.ConfigID = t.config, .Version = t.version, .ID = t.object_text};
  const auto deny = TRY(Logged(ctx, "getCustomDeny", Client(meta).GetCustomDeny(ctx, place)));
  TRY(SetAttrs(d, {{"custom_deny", TRY(Encode(deny))}}));
  return d.SetRecord(place);
}

Status resourceCustomDenyCreate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("in resourceCustomDenyCreate");
  Creation request = TRY(GetRecord<Creation>(d));
  // Create has no ID to take its place from yet, so it uses the `config_id` of the record, where
  // update and delete go through WriteTarget.
  request.Version = TRY(getModifiableConfigVersion(ctx, static_cast<int>(request.ConfigID), kWriter, meta));
  const auto created = TRY(Logged(ctx, "createCustomDeny", Client(meta).CreateCustomDeny(ctx, request)));
  // The parameters may be absent from the answer, and then there is nothing to log.
  if (created.Parameters) {
    for (const auto& parameter : *created.Parameters) PlainLog(parameter.Name + " = " + parameter.Value);
  }
  // Must come before the read below, which finds the action through the ID. Configuration 7 and a
  // new action "abc" give "7:abc".
  d.SetId(fmt::format("{}:{}", request.ConfigID, std::string(created.ID)));
  return resourceCustomDenyRead(ctx, d, meta);
}

Status resourceCustomDenyUpdate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("in resourceCustomDenyUpdate");
  const Target t = TRY(WriteTarget(ctx, d, meta, kForm, kWriter));
  // The record brings in the JSON body alone. The three fields that say where to write are set
  // from the ID below.
  Updating request = d.Record<Updating>();
  request.ConfigID = t.config;
  request.Version = t.version;
  request.ID = t.object_text;
  // The answer is dropped on purpose of the read that follows, which fills the state; only a
  // failure matters here.
  TRY(Logged(ctx, "updateCustomDeny", Client(meta).UpdateCustomDeny(ctx, request)));
  return resourceCustomDenyRead(ctx, d, meta);
}

Status resourceCustomDenyDelete(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("in resourceCustomDenyDelete");
  const Target t = TRY(WriteTarget(ctx, d, meta, kForm, kWriter));
  TRY(Logged(ctx, "removeCustomDeny",
             Client(meta).RemoveCustomDeny(ctx, {.ConfigID = t.config, .Version = t.version, .ID = t.object_text})));
  return {};
}

// `custom_deny` is bound to both the creating and the updating request, since each sends the body.
// `config_id` goes into the creating request and comes back through the place that a read records.
Resource resourceCustomDeny() {
  return {
      .schema =
          {
              {"config_id", ConfigIDRow()
                                .Field(&Creation::ConfigID, {.way = Only::kToRecord, .present = true})
                                .Field(&Place::ConfigID, Only::kToState)},
              {"custom_deny", String()
                                  .Required()
                                  .Validate(tf::StringIsJSON)
                                  .Field(&Creation::JsonPayloadRaw, Only::kToRecord)
                                  .Field(&Updating::JsonPayloadRaw, Only::kToRecord)
                                  .Suppress(Suppressing(suppressCustomDenyJSONDiffs))
                                  .Description("JSON-formatted information about the properties and property "
                                               "values for the custom deny")},
              {"custom_deny_id", String().Computed().Field(&Place::ID, Only::kToState).Description("custom_deny_id")},
          },
      .create = resourceCustomDenyCreate,
      .read = resourceCustomDenyRead,
      .update = resourceCustomDenyUpdate,
      .remove = resourceCustomDenyDelete,
      .import = ImportStatePassthrough,
      .customize_diff = plugin::All({VerifyIDUnchanged, WarnOfRefusedWrite<Creation>}),
      .description =
          "A custom deny action of a security configuration, as one JSON document: the response that a denied request gets.",
      .log = {kLogTag, "resourceCustomDeny"},
  };
}

}  // namespace

std::unique_ptr<const tf::ResourceType> NewCustomDenyResource() { return plugin::Build(resourceCustomDeny); }

}  // namespace orbisk::appsec_provider
