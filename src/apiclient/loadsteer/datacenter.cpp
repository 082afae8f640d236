#include "apiclient/loadsteer/datacenter.h"

#include "apiclient/loadsteer/client.h"

namespace orbisk::loadsteer {
namespace {

using api::Operation;
using api::Path;

// The path word under which the platform makes each well-known default.
std::string_view DefaultDatacenterPath(int datacenter_id) {
  switch (datacenter_id) {
    case kMapsDefaultDatacenterID:
      return "default-datacenter-for-maps";
    case kIPv4DefaultDatacenterID:
      return "datacenter-for-ip-version-selector-ipv4";
    default:
      return "datacenter-for-ip-version-selector-ipv6";
  }
}

}  // namespace

LoadObject NewLoadObject() { return {}; }

Datacenter Client::NewDatacenter(const Context& ctx) const {
  ctx.Log().Debug("NewDatacenter");
  return {};
}

DatacenterResponse Client::NewDatacenterResponse(const Context& ctx) const {
  ctx.Log().Debug("NewDatacenterResponse");
  return {};
}

DatacenterBase Client::NewDefaultDatacenter(int datacenter_id) const { return {.DatacenterId = datacenter_id}; }

Result<std::vector<Datacenter>> Client::ListDatacenters(const Context& ctx, std::string_view domain) const {
  return TRY(Call<DatacenterList>(
                 ctx, Operation("ListDatacenters").Get(Path("/config-loadsteer/v1/domains/{}/datacenters", domain))))
      .DatacenterItems;
}

Result<Datacenter> Client::GetDatacenter(const Context& ctx, int datacenter_id, std::string_view domain) const {
  return Call<Datacenter>(
      ctx,
      Operation("GetDatacenter").Get(Path("/config-loadsteer/v1/domains/{}/datacenters/{}", domain, datacenter_id)));
}

Result<DatacenterResponse> Client::CreateDatacenter(const Context& ctx, const Datacenter& datacenter,
                                                    std::string_view domain) const {
  return Call<DatacenterResponse>(ctx, Writing(Operation("CreateDatacenter")
                                                   .Post(Path("/config-loadsteer/v1/domains/{}/datacenters", domain))
                                                   .Body(datacenter)
                                                   .Accept({201})
                                                   .BuildFailsAs("failed to create Datacenter request")
                                                   .SendFailsAs("Datacenter request failed")));
}

Result<ResponseStatus> Client::UpdateDatacenter(const Context& ctx, const Datacenter& datacenter,
                                                std::string_view domain) const {
  const DatacenterResponse answer = TRY(Call<DatacenterResponse>(
      ctx, Writing(Operation("UpdateDatacenter")
                       .Put(Path("/config-loadsteer/v1/domains/{}/datacenters/{}", domain, datacenter.DatacenterId))
                       .Body(datacenter)
                       .BuildFailsAs("failed to create Update Datacenter request")
                       .SendFailsAs("Datacenter request failed"))));
  return answer.Status.value_or(ResponseStatus{});
}

Result<ResponseStatus> Client::DeleteDatacenter(const Context& ctx, const Datacenter& datacenter,
                                                std::string_view domain) const {
  const DatacenterResponse answer = TRY(Call<DatacenterResponse>(
      ctx, Writing(Operation("DeleteDatacenter")
                       .Delete(Path("/config-loadsteer/v1/domains/{}/datacenters/{}", domain, datacenter.DatacenterId))
                       .BuildFailsAs("failed to create Delete Datacenter request")
                       .SendFailsAs("Datacenter request failed"))));
  return answer.Status.value_or(ResponseStatus{});
}

Result<Datacenter> Client::CreateMapsDefaultDatacenter(const Context& ctx, std::string_view domain) const {
  ctx.Log().Debug("CreateMapsDefaultDatacenter");
  return DefaultDatacenter(ctx, kMapsDefaultDatacenterID, domain);
}

Result<Datacenter> Client::CreateIPv4DefaultDatacenter(const Context& ctx, std::string_view domain) const {
  ctx.Log().Debug("CreateIPv4DefaultDatacenter");
  return DefaultDatacenter(ctx, kIPv4DefaultDatacenterID, domain);
}

Result<Datacenter> Client::CreateIPv6DefaultDatacenter(const Context& ctx, std::string_view domain) const {
  ctx.Log().Debug("CreateIPv6DefaultDatacenter");
  return DefaultDatacenter(ctx, kIPv6DefaultDatacenterID, domain);
}

// Only a refusal that says the datacenter is missing makes one; the platform wants a JSON empty text as the body.
Result<Datacenter> Client::DefaultDatacenter(const Context& ctx, int datacenter_id, std::string_view domain) const {
  Result<Datacenter> existing = GetDatacenter(ctx, datacenter_id, domain);
  if (existing.ok()) return existing;
  const Problem* refused = existing.error().As<Problem>();
  if (!refused || refused->StatusCode != 404) return existing.error();
  const DatacenterResponse made =
      TRY(Call<DatacenterResponse>(ctx, Writing(Operation("CreateDefaultDatacenter")
                                                    .Post(Path("/config-loadsteer/v1/domains/{}/datacenters/{}", domain,
                                                               DefaultDatacenterPath(datacenter_id)))
                                                    .RawBody(R"("")")
                                                    .Accept({201})
                                                    .BuildFailsAs("failed to create Default Datacenter request")
                                                    .SendFailsAs("Default Datacenter request failed")
                                                    .Unlogged())));
  return made.Resource.value_or(Datacenter{});
}

}  // namespace orbisk::loadsteer
