#include "apiclient/appsec/protection.h"

#include "apiclient/appsec/client.h"
#include "apiclient/appsec/operation.h"

namespace orbisk::appsec {
namespace {

// Every switch is read from, and written to, the policy's protections.
constexpr std::string_view kProtections = "/appsec/v1/configs/{}/versions/{}/security-policies/{}/protections";

constexpr api::Op Read(std::string_view name) { return Get(name, kProtections); }

constexpr api::Op Write(std::string_view name) { return Put(name, kProtections); }

template <class Request>
api::Args Reading(const Request& request) {
  return {.checked = request, .path = InPolicy(request)};
}

template <class Request>
api::Args Writing(const Request& request) {
  return {.checked = request, .path = InPolicy(request), .body = request};
}

}  // namespace

Result<GetAPIConstraintsProtectionResponse> Client::GetAPIConstraintsProtection(
    const Context& ctx, const GetAPIConstraintsProtectionRequest& request) const {
  return Call<GetAPIConstraintsProtectionResponse>(ctx, Read("GetAPIConstraintsProtection"), Reading(request));
}

Result<UpdateAPIConstraintsProtectionResponse> Client::UpdateAPIConstraintsProtection(
    const Context& ctx, const UpdateAPIConstraintsProtectionRequest& request) const {
  return Call<UpdateAPIConstraintsProtectionResponse>(ctx, Write("UpdateAPIConstraintsProtection"), Writing(request));
}

Result<GetIPGeoProtectionResponse> Client::GetIPGeoProtection(const Context& ctx,
                                                              const GetIPGeoProtectionRequest& request) const {
  return Call<GetIPGeoProtectionResponse>(ctx, Read("GetIPGeoProtection"), Reading(request));
}

Result<GetIPGeoProtectionsResponse> Client::GetIPGeoProtections(const Context& ctx,
                                                                const GetIPGeoProtectionsRequest& request) const {
  return Call<GetIPGeoProtectionsResponse>(ctx, Read("GetIPGeoProtections"), Reading(request));
}

Result<UpdateIPGeoProtectionResponse> Client::UpdateIPGeoProtection(const Context& ctx,
                                                                    const UpdateIPGeoProtectionRequest& request) const {
  return Call<UpdateIPGeoProtectionResponse>(ctx, Write("UpdateIPGeoProtection"), Writing(request));
}

Result<GetMalwareProtectionResponse> Client::GetMalwareProtection(const Context& ctx,
                                                                  const GetMalwareProtectionRequest& request) const {
  return Call<GetMalwareProtectionResponse>(ctx, Read("GetMalwareProtection"), Reading(request));
}

Result<GetMalwareProtectionsResponse> Client::GetMalwareProtections(const Context& ctx,
                                                                    const GetMalwareProtectionsRequest& request) const {
  return Call<GetMalwareProtectionsResponse>(ctx, Read("GetMalwareProtections"), Reading(request));
}

Result<UpdateMalwareProtectionResponse> Client::UpdateMalwareProtection(
    const Context& ctx, const UpdateMalwareProtectionRequest& request) const {
  return Call<UpdateMalwareProtectionResponse>(ctx, Write("UpdateMalwareProtection"), Writing(request));
}

Result<GetNetworkLayerProtectionResponse> Client::GetNetworkLayerProtection(
    const Context& ctx, const GetNetworkLayerProtectionRequest& request) const {
  return Call<GetNetworkLayerProtectionResponse>(ctx, Read("GetNetworkLayerProtection"), Reading(request));
}

Result<GetNetworkLayerProtectionsResponse> Client::GetNetworkLayerProtections(
    const Context& ctx, const GetNetworkLayerProtectionsRequest& request) const {
  return Call<GetNetworkLayerProtectionsResponse>(ctx, Read("GetNetworkLayerProtections"), Reading(request));
}

Result<UpdateNetworkLayerProtectionResponse> Client::UpdateNetworkLayerProtection(
    const Context& ctx, const UpdateNetworkLayerProtectionRequest& request) const {
  return Call<UpdateNetworkLayerProtectionResponse>(ctx, Write("UpdateNetworkLayerProtection"), Writing(request));
}

Result<RemoveNetworkLayerProtectionResponse> Client::RemoveNetworkLayerProtection(
    const Context& ctx, const RemoveNetworkLayerProtectionRequest& request) const {
  return Call<RemoveNetworkLayerProtectionResponse>(ctx, Write("RemoveNetworkLayerProtection"), Writing(request));
}

Result<GetRateProtectionResponse> Client::GetRateProtection(const Context& ctx,
                                                            const GetRateProtectionRequest& request) const {
  return Call<GetRateProtectionResponse>(ctx, Read("GetRateProtection"), Reading(request));
}

Result<GetRateProtectionsResponse> Client::GetRateProtections(const Context& ctx,
                                                              const GetRateProtectionsRequest& request) const {
  return Call<GetRateProtectionsResponse>(ctx, Read("GetRateProtections"), Reading(request));
}

Result<UpdateRateProtectionResponse> Client::UpdateRateProtection(const Context& ctx,
                                                                  const UpdateRateProtectionRequest& request) const {
  return Call<UpdateRateProtectionResponse>(ctx, Write("UpdateRateProtection"), Writing(request));
}

Result<GetReputationProtectionResponse> Client::GetReputationProtection(
    const Context& ctx, const GetReputationProtectionRequest& request) const {
  return Call<GetReputationProtectionResponse>(ctx, Read("GetReputationProtection"), Reading(request));
}

Result<GetReputationProtectionsResponse> Client::GetReputationProtections(
    const Context& ctx, const GetReputationProtectionsRequest& request) const {
  return Call<GetReputationProtectionsResponse>(ctx, Read("GetReputationProtections"), Reading(request));
}

Result<UpdateReputationProtectionResponse> Client::UpdateReputationProtection(
    const Context& ctx, const UpdateReputationProtectionRequest& request) const {
  return Call<UpdateReputationProtectionResponse>(ctx, Write("UpdateReputationProtection"), Writing(request));
}

Result<RemoveReputationProtectionResponse> Client::RemoveReputationProtection(
    const Context& ctx, const RemoveReputationProtectionRequest& request) const {
  return Call<RemoveReputationProtectionResponse>(ctx, Write("RemoveReputationProtection"), Writing(request));
}

Result<GetSlowPostProtectionResponse> Client::GetSlowPostProtection(const Context& ctx,
                                                                    const GetSlowPostProtectionRequest& request) const {
  return Call<GetSlowPostProtectionResponse>(ctx, Read("GetSlowPostProtection"), Reading(request));
}

Result<GetSlowPostProtectionsResponse> Client::GetSlowPostProtections(
    const Context& ctx, const GetSlowPostProtectionsRequest& request) const {
  return Call<GetSlowPostProtectionsResponse>(ctx, Read("GetSlowPostProtections"), Reading(request));
}

Result<UpdateSlowPostProtectionResponse> Client::UpdateSlowPostProtection(
    const Context& ctx, const UpdateSlowPostProtectionRequest& request) const {
  return Call<UpdateSlowPostProtectionResponse>(ctx, Write("UpdateSlowPostProtection"), Writing(request));
}

Result<GetWAFProtectionResponse> Client::GetWAFProtection(const Context& ctx,
                                                          const GetWAFProtectionRequest& request) const {
  return Call<GetWAFProtectionResponse>(ctx, Read("GetWAFProtection"), Reading(request));
}

Result<GetWAFProtectionsResponse> Client::GetWAFProtections(const Context& ctx,
                                                            const GetWAFProtectionsRequest& request) const {
  return Call<GetWAFProtectionsResponse>(ctx, Read("GetWAFProtections"), Reading(request));
}

Result<UpdateWAFProtectionResponse> Client::UpdateWAFProtection(const Context& ctx,
                                                                const UpdateWAFProtectionRequest& request) const {
  return Call<UpdateWAFProtectionResponse>(ctx, Write("UpdateWAFProtection"), Writing(request));
}

}  // namespace orbisk::appsec
