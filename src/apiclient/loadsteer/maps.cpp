#include "apiclient/loadsteer/maps.h"

#include <array>

#include "apiclient/loadsteer/client.h"

namespace orbisk::loadsteer {
namespace {

using api::Values;

// What sets one kind of map apart: the word of its failures and its rows.
struct MapKind {
  std::string_view record;  // "AsMap".
  std::string_view path;    // Under the domain, the value of each row's second "{}".
  api::Op list, get, create, update, remove;
  bool delete_logs_refusal;
};

constexpr std::string_view kMaps = "/config-loadsteer/v1/domains/{}/{}";
constexpr std::string_view kMap = "/config-loadsteer/v1/domains/{}/{}/{}";

// Create and update send the same request.
constexpr api::Op Saving(std::string_view name, std::string_view build_failure, std::string_view send_failure) {
  return {.name = name,
          .method = "PUT",
          .path = kMap,
          .content_type = kMediaType,
          .accept = {200, 201},
          .build_failure = build_failure,
          .send_failure = send_failure,
          .logged = false};
}

constexpr MapKind Kind(std::string_view record, std::string_view path, std::array<std::string_view, 5> names,
                       std::string_view build_failure, std::string_view send_failure, bool delete_logs_refusal) {
  return {.record = record,
          .path = path,
          .list = {.name = names[0], .method = "GET", .path = kMaps},
          .get = {.name = names[1], .method = "GET", .path = kMap},
          .create = Saving(names[2], build_failure, send_failure),
          .update = Saving(names[3], build_failure, send_failure),
          .remove = {.name = names[4],
                     .method = "DELETE",
                     .path = kMap,
                     .content_type = kMediaType,
                     .build_failure = "failed to create Delete request",
                     .send_failure = send_failure,
                     .logged = false},
          .delete_logs_refusal = delete_logs_refusal};
}

constexpr MapKind kAs =
    Kind("AsMap", "as-maps", {"ListAsMaps", "GetAsMap", "CreateAsMap", "UpdateAsMap", "DeleteAsMap"},
         "failed to create AsMap request", "AsMap request failed", false);
constexpr MapKind kCidr =
    Kind("CidrMap", "cidr-maps", {"ListCidrMaps", "GetCidrMap", "CreateCidrMap", "UpdateCidrMap", "DeleteCidrMap"},
         "failed to create CidrMap request", "CidrMap request failed", true);
constexpr MapKind kGeo =
    Kind("GeoMap", "geographic-maps", {"ListGeoMaps", "GetGeoMap", "CreateGeoMap", "UpdateGeoMap", "DeleteGeoMap"},
         "failed to create GeoMap request", "GeoMap request failed", true);

template <class Map>
Status Valid(const MapKind& kind, const Map& map) {
  if (map.Name.empty()) return Errorf("{} is missing Name", kind.record);
  if (!map.DefaultDatacenter) return Errorf("{} is missing DefaultDatacenter", kind.record);
  return {};
}

template <class Map>
Result<std::vector<Map>> List(const Client& client, const Context& ctx, const MapKind& kind, std::string_view domain) {
  return TRY(client.Send<MapList<Map>>(ctx, kind.list, {.path = Values(domain, kind.path)})).Items;
}

template <class Map>
Result<Map> Get(const Client& client, const Context& ctx, const MapKind& kind, std::string_view name,
                std::string_view domain) {
  return client.Send<Map>(ctx, kind.get, {.path = Values(domain, kind.path, name)});
}

template <class Map>
Result<MapResponse<Map>> Save(const Client& client, const Context& ctx, const MapKind& kind, const api::Op& row,
                              const Map& map, std::string_view domain) {
  ctx.Log().Debug("{}", row.name);
  TRY(ValidationFailed(ctx, kind.record, Valid(kind, map), false));
  return client.Send<MapResponse<Map>>(ctx, row, {.path = Values(domain, kind.path, map.Name), .body = map});
}

template <class Map>
Result<ResponseStatus> Remove(const Client& client, const Context& ctx, const MapKind& kind, const Map& map,
                              std::string_view domain) {
  ctx.Log().Debug("{}", kind.remove.name);
  TRY(ValidationFailed(ctx, kind.record, Valid(kind, map), kind.delete_logs_refusal));
  const ResponseBody answer =
      TRY(client.Send<ResponseBody>(ctx, kind.remove, {.path = Values(domain, kind.path, map.Name)}));
  return answer.Status.value_or(ResponseStatus{});
}

template <class Map>
Map NewMap(const Context& ctx, std::string_view line, std::string_view name) {
  ctx.Log().Debug("{}", line);
  Map map;
  map.Name = std::string(name);
  return map;
}

template <class Assignment>
Assignment NewAssignment(const Context& ctx, std::string_view line, int datacenter_id, std::string_view nickname) {
  ctx.Log().Debug("{}", line);
  Assignment assignment;
  assignment.Datacenter = {.Nickname = std::string(nickname), .DatacenterId = datacenter_id};
  return assignment;
}

// The fields as they stand, then the null entries after each list's own.
Json WithNullEntries(const Json& fields, int null_assignments, int null_links) {
  Json::Object members;
  for (const std::string_view key : {"defaultDatacenter", "assignments", "name", "links"}) {
    const int nulls = key == "assignments" ? null_assignments : key == "links" ? null_links : 0;
    const Json* value = fields.Find(key);
    if (value == nullptr && nulls <= 0) continue;
    Json member = value != nullptr ? *value : Json(Json::Array{});
    for (int i = 0; i < nulls; ++i) member.MutableElements().emplace_back();
    members.emplace_back(std::string(key), std::move(member));
  }
  return Json(std::move(members));
}

}  // namespace

template <class Assignment>
Result<Json> MapOf<Assignment>::EncodeJson() const {
  return WithNullEntries(TRY(FieldsToJson(*this)), NullAssignments, NullLinks);
}

template struct MapOf<AsAssignment>;
template struct MapOf<CidrAssignment>;
template struct MapOf<GeoAssignment>;

AsMap Client::NewAsMap(const Context& ctx, std::string_view name) const { return NewMap<AsMap>(ctx, "NewAsMap", name); }

CidrMap Client::NewCidrMap(const Context& ctx, std::string_view name) const {
  return NewMap<CidrMap>(ctx, "NewCidrMap", name);
}

GeoMap Client::NewGeoMap(const Context& ctx, std::string_view name) const {
  return NewMap<GeoMap>(ctx, "NewGeoMap", name);
}

AsAssignment Client::NewASAssignment(const Context& ctx, const AsMap&, int datacenter_id,
                                     std::string_view nickname) const {
  return NewAssignment<AsAssignment>(ctx, "NewAssignment", datacenter_id, nickname);
}

CidrAssignment Client::NewCidrAssignment(const Context& ctx, const CidrMap&, int datacenter_id,
                                         std::string_view nickname) const {
  return NewAssignment<CidrAssignment>(ctx, "NewCidrAssignment", datacenter_id, nickname);
}

GeoAssignment Client::NewGeoAssignment(const Context& ctx, const GeoMap&, int datacenter_id,
                                       std::string_view nickname) const {
  return NewAssignment<GeoAssignment>(ctx, "NewGeoAssignment", datacenter_id, nickname);
}

Result<std::vector<AsMap>> Client::ListAsMaps(const Context& ctx, std::string_view domain) const {
  return List<AsMap>(*this, ctx, kAs, domain);
}

Result<std::vector<CidrMap>> Client::ListCidrMaps(const Context& ctx, std::string_view domain) const {
  return List<CidrMap>(*this, ctx, kCidr, domain);
}

Result<std::vector<GeoMap>> Client::ListGeoMaps(const Context& ctx, std::string_view domain) const {
  return List<GeoMap>(*this, ctx, kGeo, domain);
}

Result<AsMap> Client::GetAsMap(const Context& ctx, std::string_view name, std::string_view domain) const {
  return Get<AsMap>(*this, ctx, kAs, name, domain);
}

Result<CidrMap> Client::GetCidrMap(const Context& ctx, std::string_view name, std::string_view domain) const {
  return Get<CidrMap>(*this, ctx, kCidr, name, domain);
}

Result<GeoMap> Client::GetGeoMap(const Context& ctx, std::string_view name, std::string_view domain) const {
  return Get<GeoMap>(*this, ctx, kGeo, name, domain);
}

Result<AsMapResponse> Client::CreateAsMap(const Context& ctx, const AsMap& map, std::string_view domain) const {
  return Save(*this, ctx, kAs, kAs.create, map, domain);
}

Result<CidrMapResponse> Client::CreateCidrMap(const Context& ctx, const CidrMap& map, std::string_view domain) const {
  return Save(*this, ctx, kCidr, kCidr.create, map, domain);
}

Result<GeoMapResponse> Client::CreateGeoMap(const Context& ctx, const GeoMap& map, std::string_view domain) const {
  return Save(*this, ctx, kGeo, kGeo.create, map, domain);
}

Result<ResponseStatus> Client::UpdateAsMap(const Context& ctx, const AsMap& map, std::string_view domain) const {
  return TRY(Save(*this, ctx, kAs, kAs.update, map, domain)).Status.value_or(ResponseStatus{});
}

Result<ResponseStatus> Client::UpdateCidrMap(const Context& ctx, const CidrMap& map, std::string_view domain) const {
  return TRY(Save(*this, ctx, kCidr, kCidr.update, map, domain)).Status.value_or(ResponseStatus{});
}

Result<ResponseStatus> Client::UpdateGeoMap(const Context& ctx, const GeoMap& map, std::string_view domain) const {
  return TRY(Save(*this, ctx, kGeo, kGeo.update, map, domain)).Status.value_or(ResponseStatus{});
}

Result<ResponseStatus> Client::DeleteAsMap(const Context& ctx, const AsMap& map, std::string_view domain) const {
  return Remove(*this, ctx, kAs, map, domain);
}

Result<ResponseStatus> Client::DeleteCidrMap(const Context& ctx, const CidrMap& map, std::string_view domain) const {
  return Remove(*this, ctx, kCidr, map, domain);
}

Result<ResponseStatus> Client::DeleteGeoMap(const Context& ctx, const GeoMap& map, std::string_view domain) const {
  return Remove(*this, ctx, kGeo, map, domain);
}

}  // namespace orbisk::loadsteer
