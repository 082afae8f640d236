#include "apiclient/loadsteer/property.h"

#include "apiclient/loadsteer/client.h"

namespace orbisk::loadsteer {
namespace {

using api::Values;

constexpr std::string_view kProperties = "/config-loadsteer/v1/domains/{}/properties";
constexpr std::string_view kProperty = "/config-loadsteer/v1/domains/{}/properties/{}";

constexpr api::Op kListProperties{.name = "ListProperties", .method = "GET", .path = kProperties};
constexpr api::Op kGetProperty{.name = "GetProperty", .method = "GET", .path = kProperty};
constexpr api::Op kCreateProperty{.name = "CreateProperty",
                                  .method = "PUT",
                                  .path = kProperty,
                                  .content_type = kMediaType,
                                  .accept = {200, 201},
                                  .build_failure = "failed to create Property request",
                                  .send_failure = "Property request failed",
                                  .logged = false};
constexpr api::Op kUpdateProperty{.name = "UpdateProperty",
                                  .method = "PUT",
                                  .path = kProperty,
                                  .content_type = kMediaType,
                                  .accept = {200, 201},
                                  .build_failure = "failed to create Property request",
                                  .send_failure = "Property request failed",
                                  .logged = false};
constexpr api::Op kDeleteProperty{.name = "DeleteProperty",
                                  .method = "DELETE",
                                  .path = kProperty,
                                  .content_type = kMediaType,
                                  .build_failure = "failed to create Property request",
                                  .send_failure = "Property request failed",
                                  .logged = false};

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
  return TRY(Call<PropertyList>(ctx, kListProperties, {.path = Values(domain)})).PropertyItems;
}

Result<Property> Client::GetProperty(const Context& ctx, std::string_view name, std::string_view domain) const {
  return Call<Property>(ctx, kGetProperty, {.path = Values(domain, name)});
}

Result<PropertyResponse> Client::CreateProperty(const Context& ctx, const Property& property,
                                                std::string_view domain) const {
  ctx.Log().Debug("CreateProperty");
  TRY(ValidationFailed(ctx, "Property", Validate(property), false));
  return Call<PropertyResponse>(ctx, kCreateProperty, {.path = Values(domain, property.Name), .body = property});
}

Result<ResponseStatus> Client::UpdateProperty(const Context& ctx, const Property& property,
                                              std::string_view domain) const {
  ctx.Log().Debug("UpdateProperty");
  TRY(ValidationFailed(ctx, "Property", Validate(property), false));
  const PropertyResponse answer =
      TRY(Call<PropertyResponse>(ctx, kUpdateProperty, {.path = Values(domain, property.Name), .body = property}));
  return answer.Status.value_or(ResponseStatus{});
}

Result<ResponseStatus> Client::DeleteProperty(const Context& ctx, const Property& property,
                                              std::string_view domain) const {
  ctx.Log().Debug("DeleteProperty");
  TRY(ValidationFailed(ctx, "Property", Validate(property), true));
  const ResponseBody answer = TRY(Call<ResponseBody>(ctx, kDeleteProperty, {.path = Values(domain, property.Name)}));
  return answer.Status.value_or(ResponseStatus{});
}

}  // namespace orbisk::loadsteer
