#include "apiclient/loadsteer/maps.h"

#include "apiclient/loadsteer/named.h"

namespace orbisk::loadsteer {
namespace {

// The kind's word is each row's second path value.
constexpr NamedRows MapRows(std::string_view record, std::string_view kind_path, std::array<std::string_view, 5> names,
                            std::string_view build_failure, std::string_view send_failure, bool remove_logs_refusal) {
  return {.record = record,
          .all = "/config-loadsteer/v1/domains/{}/{}",
          .one = "/config-loadsteer/v1/domains/{}/{}/{}",
          .names = names,
          .build_failure = build_failure,
          .remove_build_failure = "failed to create Delete request",
          .send_failure = send_failure,
          .kind_path = kind_path,
          .remove_logs_refusal = remove_logs_refusal};
}

constexpr NamedKind kAs =
    Named(MapRows("AsMap", "as-maps", {"ListAsMaps", "GetAsMap", "CreateAsMap", "UpdateAsMap", "DeleteAsMap"},
                  "failed to create AsMap request", "AsMap request failed", false));
constexpr NamedKind kCidr = Named(
    MapRows("CidrMap", "cidr-maps", {"ListCidrMaps", "GetCidrMap", "CreateCidrMap", "UpdateCidrMap", "DeleteCidrMap"},
            "failed to create CidrMap request", "CidrMap request failed", true));
constexpr NamedKind kGeo = Named(MapRows("GeoMap", "geographic-maps",
                                         {"ListGeoMaps", "GetGeoMap", "CreateGeoMap", "UpdateGeoMap", "DeleteGeoMap"},
                                         "failed to create GeoMap request", "GeoMap request failed", true));

template <class Map>
Status Valid(std::string_view record, const Map& map) {
  if (map.Name.empty()) return Errorf("{} is missing Name", record);
  if (!map.DefaultDatacenter) return Errorf("{} is missing DefaultDatacenter", record);
  return {};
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

Status Validate(const AsMap& map) { return Valid(kAs.record, map); }
Status Validate(const CidrMap& map) { return Valid(kCidr.record, map); }
Status Validate(const GeoMap& map) { return Valid(kGeo.record, map); }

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
  return ListNamed<AsMap>(*this, ctx, kAs, domain);
}

Result<std::vector<CidrMap>> Client::ListCidrMaps(const Context& ctx, std::string_view domain) const {
  return ListNamed<CidrMap>(*this, ctx, kCidr, domain);
}

Result<std::vector<GeoMap>> Client::ListGeoMaps(const Context& ctx, std::string_view domain) const {
  return ListNamed<GeoMap>(*this, ctx, kGeo, domain);
}

Result<AsMap> Client::GetAsMap(const Context& ctx, std::string_view name, std::string_view domain) const {
  return GetNamed<AsMap>(*this, ctx, kAs, name, domain);
}

Result<CidrMap> Client::GetCidrMap(const Context& ctx, std::string_view name, std::string_view domain) const {
  return GetNamed<CidrMap>(*this, ctx, kCidr, name, domain);
}

Result<GeoMap> Client::GetGeoMap(const Context& ctx, std::string_view name, std::string_view domain) const {
  return GetNamed<GeoMap>(*this, ctx, kGeo, name, domain);
}

Result<AsMapResponse> Client::CreateAsMap(const Context& ctx, const AsMap& map, std::string_view domain) const {
  return SaveNamed(*this, ctx, kAs, kAs.create, map, domain);
}

Result<CidrMapResponse> Client::CreateCidrMap(const Context& ctx, const CidrMap& map, std::string_view domain) const {
  return SaveNamed(*this, ctx, kCidr, kCidr.create, map, domain);
}

Result<GeoMapResponse> Client::CreateGeoMap(const Context& ctx, const GeoMap& map, std::string_view domain) const {
  return SaveNamed(*this, ctx, kGeo, kGeo.create, map, domain);
}

Result<ResponseStatus> Client::UpdateAsMap(const Context& ctx, const AsMap& map, std::string_view domain) const {
  return TRY(SaveNamed(*this, ctx, kAs, kAs.update, map, domain)).Status.value_or(ResponseStatus{});
}

Result<ResponseStatus> Client::UpdateCidrMap(const Context& ctx, const CidrMap& map, std::string_view domain) const {
  return TRY(SaveNamed(*this, ctx, kCidr, kCidr.update, map, domain)).Status.value_or(ResponseStatus{});
}

Result<ResponseStatus> Client::UpdateGeoMap(const Context& ctx, const GeoMap& map, std::string_view domain) const {
  return TRY(SaveNamed(*this, ctx, kGeo, kGeo.update, map, domain)).Status.value_or(ResponseStatus{});
}

Result<ResponseStatus> Client::DeleteAsMap(const Context& ctx, const AsMap& map, std::string_view domain) const {
  return RemoveNamed(*this, ctx, kAs, map, domain);
}

Result<ResponseStatus> Client::DeleteCidrMap(const Context& ctx, const CidrMap& map, std::string_view domain) const {
  return RemoveNamed(*this, ctx, kCidr, map, domain);
}

Result<ResponseStatus> Client::DeleteGeoMap(const Context& ctx, const GeoMap& map, std::string_view domain) const {
  return RemoveNamed(*this, ctx, kGeo, map, domain);
}

}  // namespace orbisk::loadsteer
