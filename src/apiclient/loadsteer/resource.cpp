#include "apiclient/loadsteer/resource.h"

#include "apiclient/loadsteer/client.h"

namespace orbisk::loadsteer {
namespace {

using api::Operation;
using api::Path;

api::Url ResourcePath(std::string_view domain, std::string_view name) {
  return Path("/config-loadsteer/v1/domains/{}/resources/{}", domain, name);
}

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
  return TRY(Call<ResourceList>(
                 ctx, Operation("ListResources").Get(Path("/config-loadsteer/v1/domains/{}/resources", domain))))
      .ResourceItems;
}

Result<Resource> Client::GetResource(const Context& ctx, std::string_view name, std::string_view domain) const {
  return Call<Resource>(ctx, Operation("GetResource").Get(ResourcePath(domain, name)));
}

Result<ResourceResponse> Client::CreateResource(const Context& ctx, const Resource& resource,
                                                std::string_view domain) const {
  ctx.Log().Debug("CreateResource");
  TRY(ValidationFailed(ctx, "Resource", Validate(resource), false));
  return Call<ResourceResponse>(ctx, Writing(Operation("CreateResource")
                                                 .Put(ResourcePath(domain, resource.Name))
                                                 .Body(resource)
                                                 .Accept({200, 201})
                                                 .BuildFailsAs("failed to create Resource request")
                                                 .SendFailsAs("Resource request failed")
                                                 .Unlogged()));
}

Result<ResponseStatus> Client::UpdateResource(const Context& ctx, const Resource& resource,
                                              std::string_view domain) const {
  ctx.Log().Debug("UpdateResource");
  TRY(ValidationFailed(ctx, "Resource", Validate(resource), false));
  const ResourceResponse answer =
      TRY(Call<ResourceResponse>(ctx, Writing(Operation("UpdateResource")
                                                  .Put(ResourcePath(domain, resource.Name))
                                                  .Body(resource)
                                                  .Accept({200, 201})
                                                  .BuildFailsAs("failed to create Resource request")
                                                  .SendFailsAs("Resource request failed")
                                                  .Unlogged())));
  return answer.Status.value_or(ResponseStatus{});
}

Result<ResponseStatus> Client::DeleteResource(const Context& ctx, const Resource& resource,
                                              std::string_view domain) const {
  ctx.Log().Debug("DeleteResource");
  TRY(ValidationFailed(ctx, "Resource", Validate(resource), true));
  const ResponseBody answer = TRY(Call<ResponseBody>(ctx, Writing(Operation("DeleteResource")
                                                                      .Delete(ResourcePath(domain, resource.Name))
                                                                      .BuildFailsAs("failed to create Delete request")
                                                                      .SendFailsAs("Resource request failed")
                                                                      .Unlogged())));
  return answer.Status.value_or(ResponseStatus{});
}

}  // namespace orbisk::loadsteer
