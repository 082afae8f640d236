#include "apiclient/loadsteer/property.h"

#include "apiclient/loadsteer/named.h"

namespace orbisk::loadsteer {
namespace {

constexpr NamedKind kProperties = Named({
    .record = "Property",
    .all = "/config-loadsteer/v1/domains/{}/properties",
    .one = "/config-loadsteer/v1/domains/{}/properties/{}",
    .names = {"ListProperties", "GetProperty", "CreateProperty", "UpdateProperty", "DeleteProperty"},
    .build_failure = "failed to create Property request",
    .remove_build_failure = "failed to create Property request",
    .send_failure = "Property request failed",
});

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
  return ListNamed<Property>(*this, ctx, kProperties, domain);
}

Result<Property> Client::GetProperty(const Context& ctx, std::string_view name, std::string_view domain) const {
  return GetNamed<Property>(*this, ctx, kProperties, name, domain);
}

Result<PropertyResponse> Client::CreateProperty(const Context& ctx, const Property& property,
                                                std::string_view domain) const {
  return SaveNamed(*this, ctx, kProperties, kProperties.create, property, domain);
}

Result<ResponseStatus> Client::UpdateProperty(const Context& ctx, const Property& property,
                                              std::string_view domain) const {
  return TRY(SaveNamed(*this, ctx, kProperties, kProperties.update, property, domain))
      .Status.value_or(ResponseStatus{});
}

Result<ResponseStatus> Client::DeleteProperty(const Context& ctx, const Property& property,
                                              std::string_view domain) const {
  return RemoveNamed(*this, ctx, kProperties, property, domain);
}

}  // namespace orbisk::loadsteer
