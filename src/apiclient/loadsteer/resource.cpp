#include "apiclient/loadsteer/resource.h"

#include "apiclient/loadsteer/client.h"

namespace orbisk::loadsteer {
namespace {

using api::Values;

constexpr std::string_view kResources = "/config-loadsteer/v1/domains/{}/resources";
constexpr std::string_view kResource = "/config-loadsteer/v1/domains/{}/resources/{}";

constexpr api::Op kListResources{.name = "ListResources", .method = "GET", .path = kResources};
constexpr api::Op kGetResource{.name = "GetResource", .method = "GET", .path = kResource};
constexpr api::Op kCreateResource{.name = "CreateResource",
                                  .method = "PUT",
                                  .path = kResource,
                                  .content_type = kMediaType,
                                  .accept = {200, 201},
                                  .build_failure = "failed to create Resource request",
                                  .send_failure = "Resource request failed",
                                  .logged = false};
constexpr api::Op kUpdateResource{.name = "UpdateResource",
                                  .method = "PUT",
                                  .path = kResource,
                                  .content_type = kMediaType,
                                  .accept = {200, 201},
                                  .build_failure = "failed to create Resource request",
                                  .send_failure = "Resource request failed",
                                  .logged = false};
constexpr api::Op kDeleteResource{.name = "DeleteResource",
                                  .method = "DELETE",
                                  .path = kResource,
                                  .content_type = kMediaType,
                                  .build_failure = "failed to create Delete request",
                                  .send_failure = "Resource request failed",
                                  .logged = false};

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
  return TRY(Call<ResourceList>(ctx, kListResources, {.path = Values(domain)})).ResourceItems;
}

Result<Resource> Client::GetResource(const Context& ctx, std::string_view name, std::string_view domain) const {
  return Call<Resource>(ctx, kGetResource, {.path = Values(domain, name)});
}

Result<ResourceResponse> Client::CreateResource(const Context& ctx, const Resource& resource,
                                                std::string_view domain) const {
  ctx.Log().Debug("CreateResource");
  TRY(ValidationFailed(ctx, "Resource", Validate(resource), false));
  return Call<ResourceResponse>(ctx, kCreateResource, {.path = Values(domain, resource.Name), .body = resource});
}

Result<ResponseStatus> Client::UpdateResource(const Context& ctx, const Resource& resource,
                                              std::string_view domain) const {
  ctx.Log().Debug("UpdateResource");
  TRY(ValidationFailed(ctx, "Resource", Validate(resource), false));
  const ResourceResponse answer =
      TRY(Call<ResourceResponse>(ctx, kUpdateResource, {.path = Values(domain, resource.Name), .body = resource}));
  return answer.Status.value_or(ResponseStatus{});
}

Result<ResponseStatus> Client::DeleteResource(const Context& ctx, const Resource& resource,
                                              std::string_view domain) const {
  ctx.Log().Debug("DeleteResource");
  TRY(ValidationFailed(ctx, "Resource", Validate(resource), true));
  const ResponseBody answer = TRY(Call<ResponseBody>(ctx, kDeleteResource, {.path = Values(domain, resource.Name)}));
  return answer.Status.value_or(ResponseStatus{});
}

}  // namespace orbisk::loadsteer
