#include "apiclient/dns/zone.h"

#include <mutex>

#include "apiclient/dns/client.h"
#include "base/text.h"

namespace orbisk::dns {
namespace {

using api::Operation;
using api::Path;

constinit std::mutex zoneWriteMutex;

// The change-list operations have nothing to say, but the API wants a JSON body.
constexpr char kEmptyText[] = R"("")";

Status ValidateAliasZone(const ZoneCreate& zone) {
  if (zone.Target.empty()) return Error("Target is required for Alias zone type");
  if (!zone.Masters.empty()) return Error("Masters is invalid for Alias zone type");
  if (zone.SignAndServe) return Error("SignAndServe is invalid for Alias zone type");
  if (!zone.SignAndServeAlgorithm.empty()) return Error("SignAndServeAlgorithm is invalid for Alias zone type");
  return {};
}

// The members that fit the zone's type, the empty ones included: that is how an update clears a setting.
Result<std::string> filterZoneCreate(const ZoneCreate& zone) {
  std::map<std::string, RawJson> members;
  const auto add = [&members](const char* key, record::Ref value) { members[key] = {MUST(Encode(value))}; };
  add("zone", zone.Zone);
  add("type", zone.Type);
  add("comment", zone.Comment);
  add("contractId", zone.ContractID);
  add("endCustomerId", zone.EndCustomerID);
  if (EqualFold(zone.Type, "ALIAS")) {
    add("target", zone.Target);
  } else {
    add("signAndServe", zone.SignAndServe);
    add("signAndServeAlgorithm", zone.SignAndServeAlgorithm);
  }
  if (EqualFold(zone.Type, "SECONDARY")) {
    add("masters", zone.Masters.empty() ? std::nullopt : std::optional(zone.Masters));
    add("tsigKey", zone.TsigKey);
  }
  return Encode(members);
}

}  // namespace

bool ZoneCreate::IsPrimary() const { return EqualFold(Type, "PRIMARY"); }

std::string ZoneCreate::Text() const {
  return fmt::format("{{{} {} {} {} {} {} {} {} {} {}}}", Zone, Type, FormatList(Masters), Comment, SignAndServe,
                     SignAndServeAlgorithm, TsigKey ? TsigKey->Text() : "<nil>", Target, EndCustomerID, ContractID);
}

std::string ZoneResponse::Text() const {
  return fmt::format("{{{} {} {} {} {} {} {}}}", Settings.Text(), AliasCount, ActivationState, LastActivationDate,
                     LastModifiedBy, LastModifiedDate, VersionId);
}

Status ValidateZone(const Logger& log, const ZoneCreate& zone) {
  log.Debug("ValidateZone");
  const std::string type = ToUpper(zone.Type);
  if (zone.Zone.empty()) return Error("Zone name is required");
  if (type != "PRIMARY" && type != "SECONDARY" && type != "ALIAS") return Error("Invalid zone type");
  if (type != "SECONDARY" && zone.TsigKey) return Errorf("TsigKey is invalid for {} zone type", type);
  if (type == "ALIAS") return ValidateAliasZone(zone);
  if (!zone.Target.empty()) return Errorf("Target is invalid for {} zone type", type);
  if (type == "PRIMARY" && !zone.Masters.empty()) return Error("Masters is invalid for Primary zone type");
  return {};
}

Result<ZoneListResponse> Client::ListZones(const Context& ctx) const { return ListZones(ctx, std::nullopt); }

Result<ZoneListResponse> Client::ListZones(const Context& ctx, const std::optional<ZoneListQueryArgs>& query) const {
  api::Url url = Path("/config-dns/v2/zones");
  if (query) query->List.AddTo(url).QueryIfSet("contractIds", query->ContractIDs);
  return Call<ZoneListResponse>(ctx, Operation("ListZones")
                                         .Get(url)
                                         .BuildFailsAs("failed to create listzones request")
                                         .SendFailsAs("listzones request failed"));
}

Result<ZoneResponse> Client::GetZone(const Context& ctx, std::string_view zone) const {
  return Call<ZoneResponse>(ctx, Operation("GetZone").Get(Path("/config-dns/v2/zones/{}", zone)));
}

Status Client::CreateZone(const Context& ctx, const ZoneCreate& zone, const ZoneQueryString& query,
                          IdleConnections connections) const {
  TRY(ValidateZone(ctx.Log(), zone));
  const std::string body = TRY(filterZoneCreate(zone));
  const std::scoped_lock lock(zoneWriteMutex);
  TRY(Call<ZoneResponse>(
      ctx, Operation("Zone Create")
               .Post(Path("/config-dns/v2/zones/").Query("contractId", query.Contract).QueryIfSet("gid", query.Group))
               .RawBody(body)
               .Accept({201})
               .SendFailsAs("Create Zone request failed")));
  if (zone.IsPrimary() && connections == IdleConnections::kClose) {
    ctx.Log().Info("Clearing Idle Connections");
    session().CloseIdleConnections();
  }
  return {};
}

Status Client::UpdateZone(const Context& ctx, const ZoneCreate& zone) const {
  TRY(ValidateZone(ctx.Log(), zone));
  const std::string body = TRY(filterZoneCreate(zone));
  const std::scoped_lock lock(zoneWriteMutex);
  return Call<ZoneResponse>(ctx, Operation("Zone Update")
                                     .Put(Path("/config-dns/v2/zones/{}", zone.Zone))
                                     .RawBody(body)
                                     .BuildFailsAs("failed to create Get Update request"))
      .status();
}

Status Client::DeleteZone(const Context& ctx, std::string_view zone) const {
  if (zone.empty()) return Error("Zone name missing");
  const std::scoped_lock lock(zoneWriteMutex);
  return Call(ctx, Operation("Zone Delete").Delete(Path("/config-dns/v2/zones/{}", zone)).Accept({204, 404}));
}

Result<ChangeListResponse> Client::GetChangeList(const Context& ctx, std::string_view zone) const {
  return Call<ChangeListResponse>(ctx, Operation("GetChangeList").Get(Path("/config-dns/v2/changelists/{}", zone)));
}

Status Client::SaveChangelist(const Context& ctx, std::string_view zone) const {
  const std::scoped_lock lock(zoneWriteMutex);
  return Call(ctx, Operation("SaveChangeList")
                       .Post(Path("/config-dns/v2/changelists/").Query("zone", zone))
                       .RawBody(kEmptyText)
                       .Accept({201}));
}

Status Client::SubmitChangelist(const Context& ctx, std::string_view zone) const {
  const std::scoped_lock lock(zoneWriteMutex);
  return Call(ctx, Operation("SubmitChangeList")
                       .Post(Path("/config-dns/v2/changelists/{}/submit", zone))
                       .RawBody(kEmptyText)
                       .Accept({204}));
}

Result<std::string> Client::GetMasterZoneFile(const Context& ctx, std::string_view zone) const {
  return CallForText(
      ctx,
      Operation("GetMasterZoneFile").Get(Path("/config-dns/v2/zones/{}/zone-file", zone)).Header("Accept", "text/dns"));
}

Status Client::PostMasterZoneFile(const Context& ctx, std::string_view zone, std::string file) const {
  return Call(ctx, Operation("PostMasterZoneFile")
                       .Post(Path("/config-dns/v2/zones/{}/zone-file", zone))
                       .Header("Content-Type", "text/dns")
                       .RawBody(std::move(file))
                       .Accept({204})
                       .SendFailsAs("Create PostMasterZoneFile failed"));
}

Result<ZoneNamesResponse> Client::GetZoneNames(const Context& ctx, std::string_view zone) const {
  return Call<ZoneNamesResponse>(ctx, Operation("GetZoneNames").Get(Path("/config-dns/v2/zones/{}/names", zone)));
}

Result<ZoneNameTypesResponse> Client::GetZoneNameTypes(const Context& ctx, std::string_view zone,
                                                       std::string_view name) const {
  return Call<ZoneNameTypesResponse>(
      ctx, Operation("GetZoneNameTypes").Get(Path("/config-dns/v2/zones/{}/names/{}/types", zone, name)));
}

}  // namespace orbisk::dns
