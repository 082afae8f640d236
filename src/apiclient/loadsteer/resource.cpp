#include "apiclient/loadsteer/resource.h"

#include "apiclient/loadsteer/named.h"

namespace orbisk::loadsteer {
namespace {

constexpr NamedKind kResources = Named({
    .record = "Resource",
    .all = "/config-loadsteer/v1/domains/{}/resources",
    .one = "/config-loadsteer/v1/domains/{}/resources/{}",
    .names = {"ListResources", "GetResource", "CreateResource", "UpdateResource", "DeleteResource"},
    .build_failure = "failed to create Resource request",
    .remove_build_failure = "failed to create Delete request",
    .send_failure = "Resource request failed",
});

}  // namespace

Status Validate(const Resource& resource) {
  if (resource.Name.empty()) return Error("Resource is missing Name");
  if (resource.Type.empty()) return Error("Resource is missing Type");
  return {};
}

Resource Client::NewResource(const Context& ctx, std::string_view name) const {
  ctx.Log().Debug("NewResource");
  return {.Name = std::string(name)};
}

ResourceInstance Client::NewResourceInstance(const Context& ctx, const Resource&, int datacenter_id) const {
  ctx.Log().Debug("NewResourceInstance");
  return {.DatacenterId = datacenter_id};
}

Result<std::vector<Resource>> Client::ListResources(const Context& ctx, std::string_view domain) const {
  return ListNamed<Resource>(*this, ctx, kResources, domain);
}

Result<Resource> Client::GetResource(const Context& ctx, std::string_view name, std::string_view domain) const {
  return GetNamed<Resource>(*this, ctx, kResources, name, domain);
}

Result<ResourceResponse> Client::CreateResource(const Context& ctx, const Resource& resource,
                                                std::string_view domain) const {
  return SaveNamed(*this, ctx, kResources, kResources.create, resource, domain);
}

Result<ResponseStatus> Client::UpdateResource(const Context& ctx, const Resource& resource,
                                              std::string_view domain) const {
  return TRY(SaveNamed(*this, ctx, kResources, kResources.update, resource, domain)).Status.value_or(ResponseStatus{});
}

Result<ResponseStatus> Client::DeleteResource(const Context& ctx, const Resource& resource,
                                              std::string_view domain) const {
  return RemoveNamed(*this, ctx, kResources, resource, domain);
}

}  // namespace orbisk::loadsteer
