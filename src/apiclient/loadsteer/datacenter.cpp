#include "apiclient/loadsteer/datacenter.h"

#include "apiclient/loadsteer/client.h"

namespace orbisk::loadsteer {
namespace {

using api::Values;

constexpr std::string_view kDatacenters = "/config-loadsteer/v1/domains/{}/datacenters";
constexpr std::string_view kDatacenter = "/config-loadsteer/v1/domains/{}/datacenters/{}";

constexpr api::Op kListDatacenters{.name = "ListDatacenters", .method = "GET", .path = kDatacenters};
constexpr api::Op kGetDatacenter{.name = "GetDatacenter", .method = "GET", .path = kDatacenter};
constexpr api::Op kCreateDatacenter{.name = "CreateDatacenter",
                                    .method = "POST",
                                    .path = kDatacenters,
                                    .content_type = kMediaType,
                                    .accept = {201},
                                    .build_failure = "failed to create Datacenter request",
                                    .send_failure = "Datacenter request failed"};
constexpr api::Op kUpdateDatacenter{.name = "UpdateDatacenter",
                                    .method = "PUT",
                                    .path = kDatacenter,
                                    .content_type = kMediaType,
                                    .build_failure = "failed to create Update Datacenter request",
                                    .send_failure = "Datacenter request failed"};
constexpr api::Op kDeleteDatacenter{.name = "DeleteDatacenter",
                                    .method = "DELETE",
                                    .path = kDatacenter,
                                    .content_type = kMediaType,
                                    .build_failure = "failed to create Delete Datacenter request",
                                    .send_failure = "Datacenter request failed"};
constexpr api::Op kCreateDefaultDatacenter{.name = "CreateDefaultDatacenter",
                                           .method = "POST",
                                           .path = kDatacenter,
                                           .content_type = kMediaType,
                                           .accept = {201},
                                           .build_failure = "failed to create Default Datacenter request",
                                           .send_failure = "Default Datacenter request failed",
                                           .logged = false};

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
  return TRY(Call<ItemList<Datacenter>>(ctx, kListDatacenters, {.path = Values(domain)})).Items;
}

Result<Datacenter> Client::GetDatacenter(const Context& ctx, int datacenter_id, std::string_view domain) const {
  return Call<Datacenter>(ctx, kGetDatacenter, {.path = Values(domain, datacenter_id)});
}

Result<DatacenterResponse> Client::CreateDatacenter(const Context& ctx, const Datacenter& datacenter,
                                                    std::string_view domain) const {
  return Call<DatacenterResponse>(ctx, kCreateDatacenter, {.path = Values(domain), .body = datacenter});
}

Result<ResponseStatus> Client::UpdateDatacenter(const Context& ctx, const Datacenter& datacenter,
                                                std::string_view domain) const {
  const DatacenterResponse answer = TRY(Call<DatacenterResponse>(
      ctx, kUpdateDatacenter, {.path = Values(domain, datacenter.DatacenterId), .body = datacenter}));
  return answer.Status.value_or(ResponseStatus{});
}

Result<ResponseStatus> Client::DeleteDatacenter(const Context& ctx, const Datacenter& datacenter,
                                                std::string_view domain) const {
  const DatacenterResponse answer =
      TRY(Call<DatacenterResponse>(ctx, kDeleteDatacenter, {.path = Values(domain, datacenter.DatacenterId)}));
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
  const DatacenterResponse made = TRY(
      Call<DatacenterResponse>(ctx, kCreateDefaultDatacenter,
                               {.path = Values(domain, DefaultDatacenterPath(datacenter_id)), .raw_body = R"("")"}));
  return made.Resource.value_or(Datacenter{});
}

}  // namespace orbisk::loadsteer
