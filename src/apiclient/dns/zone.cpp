/*
 * Manages DNS zones, their change lists and their master files. CreateZone and UpdateZone share
 * one route: ValidateZone checks the settings against the zone type, filterZoneCreate encodes only
 * the members that type takes, and the result is sent as a raw body under zoneWriteMutex. Deleting
 * a zone and saving or submitting a change list take the same mutex. The reads are single calls
 * whose replies are decoded into the structs of the header, except the master file, which stays
 * text.
 */
#include "apiclient/dns/zone.h"

#include <mutex>

#include "apiclient/dns/client.h"
#include "base/text.h"

namespace orbisk::dns {
namespace {

using api::Op;
using api::Values;

constexpr std::string_view kZone = "/config-dns/v2/zones/{}";

constexpr Op kListZones{.name = "ListZones",
                        .method = "GET",
                        .path = "/config-dns/v2/zones",
                        .build_failure = "failed to create listzones request",
                        .send_failure = "listzones request failed"};
constexpr Op kGetZone{.name = "GetZone", .method = "GET", .path = kZone};
constexpr Op kCreateZone{.name = "Zone Create",
                         .method = "POST",
                         .path = "/config-dns/v2/zones/",
                         .accept = {201},
                         .send_failure = "Create Zone request failed"};
constexpr Op kUpdateZone{
    .name = "Zone Update", .method = "PUT", .path = kZone, .build_failure = "failed to create Get Update request"};
// A 404 counts as success, so deleting a zone that is already gone does not fail and the call can
// be repeated.
constexpr Op kDeleteZone{.name = "Zone Delete", .method = "DELETE", .path = kZone, .accept = {204, 404}};
constexpr Op kGetChangeList{.name = "GetChangeList", .method = "GET", .path = "/config-dns/v2/changelists/{}"};
constexpr Op kSaveChangelist{
    .name = "SaveChangeList", .method = "POST", .path = "/config-dns/v2/changelists/", .accept = {201}};
constexpr Op kSubmitChangelist{
    .name = "SubmitChangeList", .method = "POST", .path = "/config-dns/v2/changelists/{}/submit", .accept = {204}};
// The Accept header asks for the zone file itself, which is why GetMasterZoneFile uses CallForText
// and decodes no JSON.
constexpr Op kGetMasterZoneFile{.name = "GetMasterZoneFile",
                                .method = "GET",
                                .path = "/config-dns/v2/zones/{}/zone-file",
                                .header = {"Accept", "text/dns"}};
// The body is a zone file, so the content type must say text/dns.
constexpr Op kPostMasterZoneFile{.name = "PostMasterZoneFile",
                                 .method = "POST",
                                 .path = "/config-dns/v2/zones/{}/zone-file",
                                 .content_type = "text/dns",
                                 .accept = {204},
                                 .send_failure = "Create PostMasterZoneFile failed"};
constexpr Op kGetZoneNames{.name = "GetZoneNames", .method = "GET", .path = "/config-dns/v2/zones/{}/names"};
constexpr Op kGetZoneNameTypes{
    .name = "GetZoneNameTypes", .method = "GET", .path = "/config-dns/v2/zones/{}/names/{}/types"};

// One mutex for the whole process, so writes to unrelated zones also wait for each other.
constinit std::mutex zoneWriteMutex;

// The change-list operations have nothing to say, but the API wants a JSON body.
constexpr char kEmptyText[] = R"("")";

// Called by ValidateZone once the type is known to be ALIAS. An alias takes its content from
// Target, so masters and signing are refused. The algorithm rule comes last and is a function of
// its own, so that it can be tested without the others.
Status ValidateAliasZone(const ZoneCreate& zone) {
  if (zone.Target.empty()) return Error("Target is required for Alias zone type");
  if (!zone.Masters.empty()) return Error("Masters is invalid for Alias zone type");
  if (zone.SignAndServe) return Error("SignAndServe is invalid for Alias zone type");
  return ValidateSignAndServeAlgorithm(zone);
}

// The members that fit the zone's type, the empty ones included: that is how an update clears a setting.
Result<std::string> filterZoneCreate(const ZoneCreate& zone) {
  // A std::map keeps its keys sorted, so the same zone always encodes to the same text.
  std::map<std::string, RawJson> members;
  const auto add = [&members](const char* key, record::Ref value) { members[key] = {MUST(Encode(value))}; };
  add("zone", zone.Zone);
  add("type", zone.Type);
  add("comment", zone.Comment);
  add("contractId", zone.ContractID);
  add("endCustomerId", zone.EndCustomerID);
  // An alias has a target where other types have the two signing members. With the five members
  // above, ALIAS sends six, PRIMARY seven and SECONDARY nine.
  if (EqualFold(zone.Type, "ALIAS")) {
    add("target", zone.Target);
  } else {
    add("signAndServe", zone.SignAndServe);
    add("signAndServeAlgorithm", zone.SignAndServeAlgorithm);
  }
  if (EqualFold(zone.Type, "SECONDARY")) {
    // An empty list of masters is passed as nullopt, not as an empty array.
    add("masters", zone.Masters.empty() ? std::nullopt : std::optional(zone.Masters));
    add("tsigKey", zone.TsigKey);
  }
  return Encode(members);
}

}  // namespace

// Judges only aliases: an algorithm on a PRIMARY or SECONDARY zone passes.
Status ValidateSignAndServeAlgorithm(const ZoneCreate& zone) {
  if (EqualFold(zone.Type, "ALIAS") && !zone.SignAndServeAlgorithm.empty()) {
    return Error("SignAndServeAlgorithm is invalid for Alias zone type");
  }
  return {};
}

// This wording describes ValidateSignAndServeAlgorithm and has to change along with it.
record::Asked SignAndServeAlgorithmAsked() {
  return {.words = "empty", .condition = "the zone's type is `ALIAS`, in any letter case"};
}

bool ZoneCreate::IsPrimary() const { return EqualFold(Type, "PRIMARY"); }

std::string ZoneCreate::Text() const {
  return fmt::format("{{{} {} {} {} {} {} {} {} {} {}}}", Zone, Type, FormatList(Masters), Comment, SignAndServe,
                     SignAndServeAlgorithm, TsigKey ? TsigKey->Text() : "<nil>", Target, EndCustomerID, ContractID);
}

std::string ZoneResponse::Text() const {
  return fmt::format("{{{} {} {} {} {} {} {}}}", Settings.Text(), AliasCount, ActivationState, LastActivationDate,
                     LastModifiedBy, LastModifiedDate, VersionId);
}

// Returns the first broken rule. The type is upper-cased once, so "primary" is accepted, and the
// messages that name the type show it in capitals: a primary zone with a target gives "Target is
// invalid for PRIMARY zone type".
Status ValidateZone(const Logger& log, const ZoneCreate& zone) {
  log.Debug("ValidateZone");
  const std::string type = ToUpper(zone.Type);
  if (zone.Zone.empty()) return Error("Zone name is required");
  if (type != "PRIMARY" && type != "SECONDARY" && type != "ALIAS") return Error("Invalid zone type");
  if (type != "SECONDARY" && zone.TsigKey) return Errorf("TsigKey is invalid for {} zone type", type);
  // Aliases must leave here, because the next check refuses the Target that they are required to
  // have.
  if (type == "ALIAS") return ValidateAliasZone(zone);
  if (!zone.Target.empty()) return Errorf("Target is invalid for {} zone type", type);
  if (type == "PRIMARY" && !zone.Masters.empty()) return Error("Masters is invalid for Primary zone type");
  return {};
}

Result<ZoneListResponse> Client::ListZones(const Context& ctx) const { return ListZones(ctx, std::nullopt); }

// The paging parameters come from the shared ListQuery, and only contractIds is particular to
// zones. Without a query no parameters are sent.
Result<ZoneListResponse> Client::ListZones(const Context& ctx, const std::optional<ZoneListQueryArgs>& query) const {
  api::Query parameters;
  if (query) query->List.AddTo(parameters).AddIfSet("contractIds", query->ContractIDs);
  return Call<ZoneListResponse>(ctx, kListZones, {.query = parameters});
}

Result<ZoneResponse> Client::GetZone(const Context& ctx, std::string_view zone) const {
  return Call<ZoneResponse>(ctx, kGetZone, {.path = Values(zone)});
}

// The contract is always sent as a query parameter, the group only if it is set. Both come from
// the query argument, while zone.ContractID goes into the body.
Status Client::CreateZone(const Context& ctx, const ZoneCreate& zone, const ZoneQueryString& query,
                          IdleConnections connections) const {
  TRY(ValidateZone(ctx.Log(), zone));
  const std::string body = TRY(filterZoneCreate(zone));
  const std::scoped_lock lock(zoneWriteMutex);
  TRY(Call<ZoneResponse>(
      ctx, kCreateZone,
      {.query = api::Query().Add("contractId", query.Contract).AddIfSet("gid", query.Group), .raw_body = body}));
  // Reached only after the API accepted the zone, since TRY returns earlier on failure. It applies
  // to primary zones when the caller asks for it, and the mutex is still held, so the next zone
  // write starts after the idle connections are closed.
  if (zone.IsPrimary() && connections == IdleConnections::kClose) {
    ctx.Log().Info("Clearing Idle Connections");
    session().CloseIdleConnections();
  }
  return {};
}

// The path uses the zone's own name, so an update can't rename a zone. The body also carries empty
// members, so settings left empty in the struct are cleared, not kept: start from the zone's
// current settings when changing one of them.
Status Client::UpdateZone(const Context& ctx, const ZoneCreate& zone) const {
  TRY(ValidateZone(ctx.Log(), zone));
  const std::string body = TRY(filterZoneCreate(zone));
  const std::scoped_lock lock(zoneWriteMutex);
  return Call<ZoneResponse>(ctx, kUpdateZone, {.path = Values(zone.Zone), .raw_body = body}).status();
}

Status Client::DeleteZone(const Context& ctx, std::string_view zone) const {
  // Answers an empty name with its own message, before waiting for the lock.
  if (zone.empty()) return Error("Zone name missing");
  const std::scoped_lock lock(zoneWriteMutex);
  return Call(ctx, kDeleteZone, {.path = Values(zone)});
}

Result<ChangeListResponse> Client::GetChangeList(const Context& ctx, std::string_view zone) const {
  return Call<ChangeListResponse>(ctx, kGetChangeList, {.path = Values(zone)});
}

// The zone goes into the query here, whereas SubmitChangelist puts it into the path.
Status Client::SaveChangelist(const Context& ctx, std::string_view zone) const {
  const std::scoped_lock lock(zoneWriteMutex);
  return Call(ctx, kSaveChangelist, {.query = api::Query().Add("zone", zone), .raw_body = kEmptyText});
}

Status Client::SubmitChangelist(const Context& ctx, std::string_view zone) const {
  const std::scoped_lock lock(zoneWriteMutex);
  return Call(ctx, kSubmitChangelist, {.path = Values(zone), .raw_body = kEmptyText});
}

// Returns the reply as it came, without parsing the zone file.
Result<std::string> Client::GetMasterZoneFile(const Context& ctx, std::string_view zone) const {
  return CallForText(ctx, kGetMasterZoneFile, {.path = Values(zone)});
}

// The file is taken by value and moved into the request, so a caller that moves its text in avoids
// copying a large zone.
Status Client::PostMasterZoneFile(const Context& ctx, std::string_view zone, std::string file) const {
  return Call(ctx, kPostMasterZoneFile, {.path = Values(zone), .raw_body = std::move(file)});
}

Result<ZoneNamesResponse> Client::GetZoneNames(const Context& ctx, std::string_view zone) const {
  return Call<ZoneNamesResponse>(ctx, kGetZoneNames, {.path = Values(zone)});
}

// The values fill the placeholders from left to right, so the zone must come before the name.
Result<ZoneNameTypesResponse> Client::GetZoneNameTypes(const Context& ctx, std::string_view zone,
                                                       std::string_view name) const {
  return Call<ZoneNameTypesResponse>(ctx, kGetZoneNameTypes, {.path = Values(zone, name)});
}

}  // namespace orbisk::dns
