// The client of the traffic-steering API: domains and the datacenters, properties, load-feedback resources and maps
// inside them. A refusal by the API is a Problem, which matches ErrStatusNotFound on a 404. It holds no state, never
// retries and never pages.
//
// The records are declared here only by name; each is defined in the header of its area (domain.h, datacenter.h,
// property.h, resource.h, maps.h, null_fields.h), which a caller includes for the operations that it uses.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "apiclient/loadsteer/problem.h"
#include "apiclient/road/client.h"

namespace orbisk::loadsteer {

template <class Object>
struct Written;
struct Domain;
struct DomainItem;
struct ResponseStatus;
struct Datacenter;
struct DatacenterBase;
struct Property;
struct TrafficTarget;
struct StaticRRSet;
struct LivenessTest;
struct Resource;
struct ResourceInstance;
struct AsAssignment;
struct CidrAssignment;
struct GeoAssignment;
template <class Assignment>
struct MapOf;
using AsMap = MapOf<AsAssignment>;
using CidrMap = MapOf<CidrAssignment>;
using GeoMap = MapOf<GeoAssignment>;
template <class Map>
using MapResponse = Written<Map>;
using AsMapResponse = MapResponse<AsMap>;
using CidrMapResponse = MapResponse<CidrMap>;
using GeoMapResponse = MapResponse<GeoMap>;
struct NullFieldMapStruct;
using DomainResponse = Written<Domain>;
using DatacenterResponse = Written<Datacenter>;
using PropertyResponse = Written<Property>;
using ResourceResponse = Written<Resource>;
using QueryArgs = std::map<std::string, std::string>;

class Client : public api::Client {
 public:
  explicit Client(const session::Session& session);

  // Domains.
  Domain NewDomain(const Context& ctx, std::string_view name, std::string_view type) const;
  Result<std::vector<DomainItem>> ListDomains(const Context& ctx) const;
  Result<Domain> GetDomain(const Context& ctx, std::string_view domain) const;
  Result<ResponseStatus> GetDomainStatus(const Context& ctx, std::string_view domain) const;
  Result<DomainResponse> CreateDomain(const Context& ctx, const Domain& domain, const QueryArgs& query) const;
  Result<ResponseStatus> UpdateDomain(const Context& ctx, const Domain& domain, const QueryArgs& query) const;
  Result<ResponseStatus> DeleteDomain(const Context& ctx, const Domain& domain) const;

  // Which members the platform sends as null, per object of the domain.
  Result<NullFieldMapStruct> NullFieldMap(const Context& ctx, const Domain& domain) const;

  // Datacenters.
  Datacenter NewDatacenter(const Context& ctx) const;
  DatacenterResponse NewDatacenterResponse(const Context& ctx) const;
  DatacenterBase NewDefaultDatacenter(int datacenter_id) const;
  Result<std::vector<Datacenter>> ListDatacenters(const Context& ctx, std::string_view domain) const;
  Result<Datacenter> GetDatacenter(const Context& ctx, int datacenter_id, std::string_view domain) const;
  Result<DatacenterResponse> CreateDatacenter(const Context& ctx, const Datacenter& datacenter,
                                              std::string_view domain) const;
  Result<ResponseStatus> UpdateDatacenter(const Context& ctx, const Datacenter& datacenter,
                                          std::string_view domain) const;
  Result<ResponseStatus> DeleteDatacenter(const Context& ctx, const Datacenter& datacenter,
                                          std::string_view domain) const;

  // The well-known default datacenters, read, or made where the domain lacks them.
  Result<Datacenter> CreateMapsDefaultDatacenter(const Context& ctx, std::string_view domain) const;
  Result<Datacenter> CreateIPv4DefaultDatacenter(const Context& ctx, std::string_view domain) const;
  Result<Datacenter> CreateIPv6DefaultDatacenter(const Context& ctx, std::string_view domain) const;

  // Properties.
  Property NewProperty(const Context& ctx, std::string_view name) const;
  TrafficTarget NewTrafficTarget(const Context& ctx) const;
  StaticRRSet NewStaticRRSet(const Context& ctx) const;
  LivenessTest NewLivenessTest(const Context& ctx, std::string_view name, std::string_view protocol, int interval,
                               float timeout) const;
  Result<std::vector<Property>> ListProperties(const Context& ctx, std::string_view domain) const;
  Result<Property> GetProperty(const Context& ctx, std::string_view name, std::string_view domain) const;
  Result<PropertyResponse> CreateProperty(const Context& ctx, const Property& property, std::string_view domain) const;
  Result<ResponseStatus> UpdateProperty(const Context& ctx, const Property& property, std::string_view domain) const;
  Result<ResponseStatus> DeleteProperty(const Context& ctx, const Property& property, std::string_view domain) const;

  // Load-feedback resources.
  Resource NewResource(const Context& ctx, std::string_view name) const;
  ResourceInstance NewResourceInstance(const Context& ctx, const Resource& resource, int datacenter_id) const;
  Result<std::vector<Resource>> ListResources(const Context& ctx, std::string_view domain) const;
  Result<Resource> GetResource(const Context& ctx, std::string_view name, std::string_view domain) const;
  Result<ResourceResponse> CreateResource(const Context& ctx, const Resource& resource, std::string_view domain) const;
  Result<ResponseStatus> UpdateResource(const Context& ctx, const Resource& resource, std::string_view domain) const;
  Result<ResponseStatus> DeleteResource(const Context& ctx, const Resource& resource, std::string_view domain) const;

  // AS maps.
  AsMap NewAsMap(const Context& ctx, std::string_view name) const;
  AsAssignment NewASAssignment(const Context& ctx, const AsMap& map, int datacenter_id,
                               std::string_view nickname) const;
  Result<std::vector<AsMap>> ListAsMaps(const Context& ctx, std::string_view domain) const;
  Result<AsMap> GetAsMap(const Context& ctx, std::string_view name, std::string_view domain) const;
  Result<AsMapResponse> CreateAsMap(const Context& ctx, const AsMap& map, std::string_view domain) const;
  Result<ResponseStatus> UpdateAsMap(const Context& ctx, const AsMap& map, std::string_view domain) const;
  Result<ResponseStatus> DeleteAsMap(const Context& ctx, const AsMap& map, std::string_view domain) const;

  // CIDR maps.
  CidrMap NewCidrMap(const Context& ctx, std::string_view name) const;
  CidrAssignment NewCidrAssignment(const Context& ctx, const CidrMap& map, int datacenter_id,
                                   std::string_view nickname) const;
  Result<std::vector<CidrMap>> ListCidrMaps(const Context& ctx, std::string_view domain) const;
  Result<CidrMap> GetCidrMap(const Context& ctx, std::string_view name, std::string_view domain) const;
  Result<CidrMapResponse> CreateCidrMap(const Context& ctx, const CidrMap& map, std::string_view domain) const;
  Result<ResponseStatus> UpdateCidrMap(const Context& ctx, const CidrMap& map, std::string_view domain) const;
  Result<ResponseStatus> DeleteCidrMap(const Context& ctx, const CidrMap& map, std::string_view domain) const;

  // Geographic maps.
  GeoMap NewGeoMap(const Context& ctx, std::string_view name) const;
  GeoAssignment NewGeoAssignment(const Context& ctx, const GeoMap& map, int datacenter_id,
                                 std::string_view nickname) const;
  Result<std::vector<GeoMap>> ListGeoMaps(const Context& ctx, std::string_view domain) const;
  Result<GeoMap> GetGeoMap(const Context& ctx, std::string_view name, std::string_view domain) const;
  Result<GeoMapResponse> CreateGeoMap(const Context& ctx, const GeoMap& map, std::string_view domain) const;
  Result<ResponseStatus> UpdateGeoMap(const Context& ctx, const GeoMap& map, std::string_view domain) const;
  Result<ResponseStatus> DeleteGeoMap(const Context& ctx, const GeoMap& map, std::string_view domain) const;

  // Carries out a row of the client's, for the operations that every kind of named object shares (named.h).
  template <class Response>
  Result<Response> Send(const Context& ctx, const api::Op& row, const api::Args& args) const {
    return Call<Response>(ctx, row, args);
  }

 private:
  Result<Datacenter> DefaultDatacenter(const Context& ctx, int datacenter_id, std::string_view domain) const;
};

// The media type of every request, and the Content-Type of every request but a GET.
inline constexpr std::string_view kMediaType = "application/vnd.config-loadsteer.v1.4+json";

// "<Kind> validation failed. " before the record's own finding; logged where the operation logs it.
Status ValidationFailed(const Context& ctx, std::string_view kind, const Status& valid, bool logged);

}  // namespace orbisk::loadsteer
