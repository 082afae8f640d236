// orbisk_appsec_match_target, one match target as the JSON document that the user writes, and
// orbisk_appsec_match_target_sequence, the order of the targets of one type. The platform may give a target's lists
// back in another order; the document in state keeps the user's order wherever the elements agree.
#include "providers/appsec/configurations/resource_match_target.h"
#include "providers/appsec/common/place_rows.h"

#include <algorithm>

#include "apiclient/appsec/match_target.h"
#include "base/text.h"
#include "core/getters.h"
#include "core/setters.h"
#include "providers/appsec/common/config_version.h"
#include "providers/appsec/common/json_suppressors.h"
#include "providers/appsec/common/product.h"
#include "providers/appsec/common/resource_id.h"

namespace orbisk::appsec_provider {

using namespace plugin;
using appsec::BypassNetworkList;
using appsec::BypassNetworkListRef;
using appsec::CreateMatchTargetResponse;
using appsec::GetMatchTargetResponse;
using appsec::MatchTargetApi;

namespace {

template <class T>
size_t Size(const std::optional<std::vector<T>>& list) {
  return list ? list->size() : 0;
}

template <class T>
void SortOptional(std::optional<std::vector<T>>& list) {
  if (list) std::ranges::sort(*list);
}

bool ByIDThenName(const MatchTargetApi& a, const MatchTargetApi& b) {
  return std::tie(a.ID, a.Name) < std::tie(b.ID, b.Name);
}

template <class List>
bool ListByIDThenName(const List& a, const List& b) {
  return std::tie(a.ID, a.Name) < std::tie(b.ID, b.Name);
}

// Gives `platform` the held list when the two hold the same elements.
template <class T, class Less>
void KeepHeldOrder(std::vector<T>& platform, const std::vector<T>& held, Less less) {
  if (platform.size() != held.size()) return;
  std::vector<T> a = platform;
  std::vector<T> b = held;
  std::ranges::sort(a, less);
  std::ranges::sort(b, less);
  if (DeepEqual(a, b)) platform = held;
}

}  // namespace

bool suppressEquivalentMatchTargetDiffs(std::string_view old_text, std::string_view new_text) {
  if (old_text == new_text) return true;
  auto old_target = Decode<CreateMatchTargetResponse>(old_text);
  auto new_target = Decode<CreateMatchTargetResponse>(new_text);
  if (!old_target.ok() || !new_target.ok()) return false;
  CreateMatchTargetResponse& a = *old_target;
  CreateMatchTargetResponse& b = *new_target;
  if (Size(a.FilePaths) != Size(b.FilePaths) || Size(a.FileExtensions) != Size(b.FileExtensions) ||
      Size(a.Hostnames) != Size(b.Hostnames) || Size(a.BypassNetworkLists) != Size(b.BypassNetworkLists) ||
      Size(a.Apis) != Size(b.Apis)) {
    return false;
  }
  for (CreateMatchTargetResponse* target : {&a, &b}) {
    SortOptional(target->FilePaths);
    SortOptional(target->FileExtensions);
    SortOptional(target->Hostnames);
    target->TargetID = 0;
    target->Sequence = 0;
    if (target->Apis) std::ranges::sort(*target->Apis, ByIDThenName);
    if (target->BypassNetworkLists) std::ranges::sort(*target->BypassNetworkLists, ListByIDThenName<BypassNetworkList>);
  }
  return DeepEqual(a, b);
}

void compareMatchTargetsOrder(GetMatchTargetResponse& platform, const GetMatchTargetResponse& held) {
  const auto text_order = std::less<std::string>();
  KeepHeldOrder(platform.FilePaths, held.FilePaths, text_order);
  KeepHeldOrder(platform.FileExtensions, held.FileExtensions, text_order);
  KeepHeldOrder(platform.Hostnames, held.Hostnames, text_order);
  KeepHeldOrder(platform.Apis, held.Apis, ByIDThenName);
  KeepHeldOrder(platform.BypassNetworkLists, held.BypassNetworkLists, ListByIDThenName<BypassNetworkListRef>);
}

namespace {

constexpr std::string_view kTargetForm = "configID:matchTargetID";
constexpr std::string_view kSequenceForm = "configID:matchTargetType";

struct TargetID {
  int config = 0;
  std::string rest;  // The target's number, or the sequence's type.
};

Result<TargetID> ReadID(const ResourceView& d, std::string_view form) {
  std::vector<std::string> parts = TRY(splitID(d.Id(), 2, form));
  return TargetID{.config = TRY(ParseNumber(parts[0], form)), .rest = std::move(parts[1])};
}

// The document held in the resource data, if there is one: the configured text after a write, the state's on a
// refresh, none after an import.
Result<std::optional<GetMatchTargetResponse>> HeldTarget(const ResourceData& d) {
  const std::string text = d.String("match_target");
  if (text.empty() || Trim(text, " \t\r\n") == "null") return std::nullopt;
  return std::optional(TRY(Decode<GetMatchTargetResponse>(text)));
}

using Place = appsec::GetMatchTargetRequest;
using Creation = appsec::CreateMatchTargetRequest;

Status resourceMatchTargetRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("in resourceMatchTargetRead");
  const TargetID id = TRY(ReadID(d, kTargetForm));
  Place place{.ConfigID = id.config};
  place.ConfigVersion = TRY(getLatestConfigVersion(ctx, id.config, meta));
  place.TargetID = TRY(ParseNumber(id.rest, kTargetForm));
  auto target = TRY(Logged(ctx, "getMatchTarget", Client(meta).GetMatchTarget(ctx, place)));
  if (const auto held = TRY(HeldTarget(d))) compareMatchTargetsOrder(target, *held);
  const std::string document = TRY(Encode(target));
  TRY(SetAttrs(d, {{"match_target", document}}));
  TRY(d.SetRecord(place));
  return d.SetRecord(target);
}

Status resourceMatchTargetCreate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("in resourceMatchTargetCreate");
  Creation request = TRY(GetRecord<Creation>(d));
  request.ConfigVersion = TRY(getModifiableConfigVersion(ctx, request.ConfigID, "matchTarget", meta));
  request.JsonPayloadRaw = {d.String("match_target")};
  const auto created = TRY(Logged(ctx, "createMatchTarget", Client(meta).CreateMatchTarget(ctx, request)));
  d.SetId(std::to_string(request.ConfigID) + ":" + std::to_string(created.TargetID));
  return resourceMatchTargetRead(ctx, d, meta);
}

Status resourceMatchTargetUpdate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("in resourceMatchTargetUpdate");
  const TargetID id = TRY(ReadID(d, kTargetForm));
  const int version = TRY(getModifiableConfigVersion(ctx, id.config, "matchTarget", meta));
  const int target_id = TRY(ParseNumber(id.rest, kTargetForm));
  TRY(Logged(ctx, "updateMatchTarget",
             Client(meta).UpdateMatchTarget(ctx, {.ConfigID = id.config,
                                                  .ConfigVersion = version,
                                                  .JsonPayloadRaw = {d.String("match_target")},
                                                  .TargetID = target_id})));
  return resourceMatchTargetRead(ctx, d, meta);
}

// Removed from the version that may be edited, whether or not the latest is live.
Status resourceMatchTargetDelete(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("in resourceMatchTargetDelete");
  const TargetID id = TRY(ReadID(d, kTargetForm));
  const int version = TRY(getModifiableConfigVersion(ctx, id.config, "matchTarget", meta));
  const int target_id = TRY(ParseNumber(id.rest, kTargetForm));
  TRY(Logged(
      ctx, "removeMatchTarget",
      Client(meta).RemoveMatchTarget(ctx, {.ConfigID = id.config, .ConfigVersion = version, .TargetID = target_id})));
  return {};
}

Resource resourceMatchTarget() {
  return {
      .schema =
          {
              {"config_id", ConfigIDRow()
                                .Field(&Creation::ConfigID, {.way = Only::kToRecord, .present = true})
                                .Field(&Place::ConfigID, Only::kToState)},
              {"match_target", String()
                                   .Required()
                                   .Validate(tf::StringIsJSON)
                                   .Suppress(Suppressing(suppressEquivalentMatchTargetDiffs))
                                   .Description("JSON-formatted definition of the match target")},
              {"match_target_id", Int()
                                      .Computed()
                                      .Field(&appsec::GetMatchTargetResponse::TargetID, Only::kToState)
                                      .Description("Unique identifier of the match target")},
          },
      .create = resourceMatchTargetCreate,
      .read = resourceMatchTargetRead,
      .update = resourceMatchTargetUpdate,
      .remove = resourceMatchTargetDelete,
      .import = ImportStatePassthrough,
      .customize_diff = plugin::All({VerifyIDUnchanged}),
      .description =
          "A match target of a security configuration, as one JSON document: which hostnames and paths a security policy protects.",
      .log = {kLogTag, "resourceMatchTarget"},
  };
}

using SequencePlace = appsec::GetMatchTargetSequenceRequest;

// The user's sequence. Only the order and the type are read.
Result<appsec::UpdateMatchTargetSequenceRequest> SequenceRequest(const ResourceData& d, int config_id) {
  auto request = TRY(Decode<appsec::UpdateMatchTargetSequenceRequest>(d.String("match_target_sequence")));
  request.ConfigID = config_id;
  return request;
}

Status resourceMatchTargetSequenceRead(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("in resourceMatchTargetSequenceRead");
  const TargetID id = TRY(ReadID(d, kSequenceForm));
  const int version = TRY(getLatestConfigVersion(ctx, id.config, meta));
  const SequencePlace place{.ConfigID = id.config, .ConfigVersion = version, .Type = id.rest};
  const auto sequence = TRY(Logged(ctx, "getMatchTargetSequence", Client(meta).GetMatchTargetSequence(ctx, place)));
  const std::string document = TRY(Encode(sequence));
  TRY(d.SetRecord(place));
  return SetAttrs(d, {{"match_target_sequence", document}});
}

Status resourceMatchTargetSequenceCreate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("in resourceMatchTargetSequenceCreate");
  const auto config_id = static_cast<int>(TRY(GetIntValue("config_id", d)));
  // Read before the version is chosen, so that a document that cannot be sent clones no live version.
  auto request = TRY(SequenceRequest(d, config_id));
  request.ConfigVersion = TRY(getModifiableConfigVersion(ctx, config_id, "matchTargetSequence", meta));
  TRY(Logged(ctx, "updateMatchTargetSequence", Client(meta).UpdateMatchTargetSequence(ctx, request)));
  d.SetId(std::to_string(config_id) + ":" + request.Type);
  return resourceMatchTargetSequenceRead(ctx, d, meta);
}

// The type is the resource's identity, and stays.
Status TypeKept(const TargetID& id, const appsec::UpdateMatchTargetSequenceRequest& request) {
  if (request.Type == id.rest) return {};
  return Errorf("match target type {} cannot be changed to {}", id.rest, request.Type);
}

// So that a plan does not show an update that the apply would refuse. A document that cannot be read is left to the
// apply, which tells why.
Status planMatchTargetSequenceType(const Context&, ResourceDiff& d, const Meta&) {
  if (d.Id().empty() || !d.IsKnown("match_target_sequence") || !d.HasChange("match_target_sequence")) return {};
  const Result<TargetID> id = ReadID(d, kSequenceForm);
  const auto request = Decode<appsec::UpdateMatchTargetSequenceRequest>(d.String("match_target_sequence"));
  return id.ok() && request.ok() ? TypeKept(*id, *request) : Status();
}

Status resourceMatchTargetSequenceUpdate(const Context& ctx, ResourceData& d, const Meta& meta) {
  ctx.Log().Debug("in resourceMatchTargetSequenceUpdate");
  const TargetID id = TRY(ReadID(d, kSequenceForm));
  auto request = TRY(SequenceRequest(d, id.config));
  TRY(TypeKept(id, request));
  request.ConfigVersion = TRY(getModifiableConfigVersion(ctx, id.config, "matchTargetSequence", meta));
  TRY(Logged(ctx, "updateMatchTargetSequence", Client(meta).UpdateMatchTargetSequence(ctx, request)));
  return resourceMatchTargetSequenceRead(ctx, d, meta);
}

// The platform keeps the sequence.
Resource resourceMatchTargetSequence() {
  return {
      .schema =
          {
              {"config_id", ConfigIDRow().Field(&SequencePlace::ConfigID, Only::kToState)},
              {"match_target_sequence",
               String()
                   .Optional()
                   .Validate(tf::StringIsJSON)
                   .Suppress(Suppressing(suppressEquivalentJSONDiffsGeneric))
                   .Description("JSON-formatted definition of the processing sequence for all defined match targets ")},
          },
      .create = resourceMatchTargetSequenceCreate,
      .read = resourceMatchTargetSequenceRead,
      .update = resourceMatchTargetSequenceUpdate,
      .customize_diff = plugin::All({VerifyIDUnchanged, planMatchTargetSequenceType}),
      .description = "The order in which a security configuration's match targets are tried, as one JSON document.",
      .log = {kLogTag, "resourceMatchTargetSequence"},
  };
}

}  // namespace

namespace {

constexpr tf::Listed<tf::ResourceType> kTypes[] = {
    {"orbisk_appsec_match_target", plugin::Built<resourceMatchTarget>},
    {"orbisk_appsec_match_target_sequence", plugin::Built<resourceMatchTargetSequence>},
};

}  // namespace

constinit const tf::Listing<tf::ResourceType> kMatchTargetResources = kTypes;

}  // namespace orbisk::appsec_provider
