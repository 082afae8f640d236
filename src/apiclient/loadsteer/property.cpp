#include "apiclient/loadsteer/property.h"

#include "apiclient/loadsteer/client.h"

namespace orbisk::loadsteer {
namespace {

using api::Operation;
using api::Path;

api::Url PropertyPath(std::string_view domain, std::string_view name) {
  return Path("/config-loadsteer/v1/domains/{}/properties/{}", domain, name);
}

}  // namespace

Status Validate(const Property& property) {
  if (property.Name.empty()) return Error("Property is missing Name");
  if (property.Type.empty()) return Error("Property is missing Type");
  if (property.ScoreAggregationType.empty()) return Error("Property is missing ScoreAggregationType");
  if (property.HandoutMode.empty()) return Error("Property is missing HandoutMode");
  return {};
}

Property Client::NewProperty(const Context& ctx, std::string_view name) const {
  ctx.Log().Debug("NewProperty");
  return {.Name = std::string(name)};
}

TrafficTarget Client::NewTrafficTarget(const Context& ctx) const {
  ctx.Log().Debug("NewTrafficTarget");
  return {};
}

StaticRRSet Client::NewStaticRRSet(const Context& ctx) const {
  ctx.Log().Debug("NewStaticRRSet");
  return {};
}

LivenessTest Client::NewLivenessTest(const Context& ctx, std::string_view name, std::string_view protocol, int interval,
                                     float timeout) const {
  ctx.Log().Debug("NewLivenessTest");
  return {.Name = std::string(name),
          .TestInterval = interval,
          .TestObjectProtocol = std::string(protocol),
          .TestTimeout = timeout};
}

Result<std::vector<Property>> Client::ListProperties(const Context& ctx, std::string_view domain) const {
  return TRY(Call<PropertyList>(
                 ctx, Operation("ListProperties").Get(Path("/config-loadsteer/v1/domains/{}/properties", domain))))
      .PropertyItems;
}

Result<Property> Client::GetProperty(const Context& ctx, std::string_view name, std::string_view domain) const {
  return Call<Property>(ctx, Operation("GetProperty").Get(PropertyPath(domain, name)));
}

Result<PropertyResponse> Client::CreateProperty(const Context& ctx, const Property& property,
                                                std::string_view domain) const {
  ctx.Log().Debug("CreateProperty");
  TRY(ValidationFailed(ctx, "Property", Validate(property), false));
  return Call<PropertyResponse>(ctx, Writing(Operation("CreateProperty")
                                                 .Put(PropertyPath(domain, property.Name))
                                                 .Body(property)
                                                 .Accept({200, 201})
                                                 .BuildFailsAs("failed to create Property request")
                                                 .SendFailsAs("Property request failed")
                                                 .Unlogged()));
}

Result<ResponseStatus> Client::UpdateProperty(const Context& ctx, const Property& property,
                                              std::string_view domain) const {
  ctx.Log().Debug("UpdateProperty");
  TRY(ValidationFailed(ctx, "Property", Validate(property), false));
  const PropertyResponse answer =
      TRY(Call<PropertyResponse>(ctx, Writing(Operation("UpdateProperty")
                                                  .Put(PropertyPath(domain, property.Name))
                                                  .Body(property)
                                                  .Accept({200, 201})
                                                  .BuildFailsAs("failed to create Property request")
                                                  .SendFailsAs("Property request failed")
                                                  .Unlogged())));
  return answer.Status.value_or(ResponseStatus{});
}

Result<ResponseStatus> Client::DeleteProperty(const Context& ctx, const Property& property,
                                              std::string_view domain) const {
  ctx.Log().Debug("DeleteProperty");
  TRY(ValidationFailed(ctx, "Property", Validate(property), true));
  const ResponseBody answer = TRY(Call<ResponseBody>(ctx, Writing(Operation("DeleteProperty")
                                                                      .Delete(PropertyPath(domain, property.Name))
                                                                      .BuildFailsAs("failed to create Property request")
                                                                      .SendFailsAs("Property request failed")
                                                                      .Unlogged())));
  return answer.Status.value_or(ResponseStatus{});
}

}  // namespace orbisk::loadsteer
