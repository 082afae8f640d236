// orbisk_appsec_version_notes: the notes of the configuration version that may be edited, read back from the latest
// version with their text table. The ID is the configuration's number; a destroy leaves the notes as they are.
#include "apiclient/appsec/configuration.h"
#include "core/getters.h"
#include "core/setters.h"
#include "providers/appsec/common/config_version.h"
#include "providers/appsec/common/descriptions.h"
#include "providers/appsec/common/place_rows.h"
#include "providers/appsec/common/product.h"
#include "providers/appsec/common/resource_id.h"
#include "providers/appsec/common/template.h"

namespace orbisk::appsec_provider {
namespace {

using namespace plugin;

constexpr std::string_view kWriter = "editVersionNotes";

using Place = appsec::GetVersionNotesRequest;
using Writing = appsec::UpdateVersionNotesRequest;

Status resourceVersionNotesRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("in resourceVersionNotesRead");
  Place place{.ConfigID = TRY(ParseNumber(d.Id(), "configID"))};
  place.Version = TRY(getLatestConfigVersion(ctx, place.ConfigID, meta));
  const auto notes = TRY(Logged(ctx, "getVersionNotes", Client(meta).GetVersionNotes(ctx, place)));
  TRY(d.SetRecord(place));
  TRY(SetAttrs(d, {{"output_text", RenderTemplates("versionNotesDS", notes)}}));
  return d.SetRecord(notes);
}

// Empty notes are refused here, before a live version is cloned for them, but an update may empty them.
Status resourceVersionNotesCreate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("in resourceVersionNotesCreate");
  Writing request = TRY(GetRecord<Writing>(d));
  request.Version = TRY(getModifiableConfigVersion(ctx, request.ConfigID, kWriter, meta));
  TRY(Logged(ctx, "createVersionNotes", Client(meta).UpdateVersionNotes(ctx, request)));
  d.SetId(std::to_string(request.ConfigID));
  return resourceVersionNotesRead(ctx, d, meta);
}

Status resourceVersionNotesUpdate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("in resourceVersionNotesUpdate");
  Writing request = d.Record<Writing>();
  request.ConfigID = TRY(ParseNumber(d.Id(), "configID"));
  request.Version = TRY(getModifiableConfigVersion(ctx, request.ConfigID, kWriter, meta));
  TRY(Logged(ctx, "updateVersionNotes", Client(meta).UpdateVersionNotes(ctx, request)));
  return resourceVersionNotesRead(ctx, d, meta);
}

// The notes stay with the version.
Resource resourceVersionNotes() {
  return {
      .schema =
          {
              {"config_id", ConfigIDRow()
                                .Field(&Writing::ConfigID, {.way = Only::kToRecord, .present = true})
                                .Field(&Place::ConfigID, Only::kToState)},
              {"version_notes", String()
                                    .Required()
                                    .RefusesBlank(Attribute::BlankRefusedBy::kCreate)  // An update may empty them.
                                    .Field(&Writing::Notes, {.way = Only::kToRecord, .present = true})
                                    .Field(&appsec::GetVersionNotesResponse::Notes, Only::kToState)
                                    .Description("Brief description of the security configuration version")},
              {"output_text", String().Computed().Description(about::kOutputText)},
          },
      .create = resourceVersionNotesCreate,
      .read = resourceVersionNotesRead,
      .update = resourceVersionNotesUpdate,
      .import = ImportStatePassthrough,
      .customize_diff = plugin::All({VerifyIDUnchangedOf(Destroy::kForgets), WarnOfRefusedWrite<Writing>}),
      .description = "The notes of a security configuration's version; a destroy only forgets them.",
      .log = {kLogTag, "resourceVersionNotes"},
  };
}

}  // namespace

std::unique_ptr<const tf::ResourceType> NewVersionNotesResource() { return plugin::Build(resourceVersionNotes); }

}  // namespace orbisk::appsec_provider
