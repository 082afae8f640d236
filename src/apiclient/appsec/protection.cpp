#include "apiclient/appsec/protection.h"

namespace orbisk::appsec {
namespace {

template <class Request>
api::Url ProtectionsPath(const Request& request) {
  return api::Path("/appsec/v1/configs/{}/versions/{}/security-policies/{}/protections", request.ConfigID,
                   request.Version, request.PolicyID);
}

template <class Request>
api::Operation Read(std::string_view name, const Request& request) {
  return api::Operation(name).Check(request).Get(ProtectionsPath(request));
}

template <class Request>
api::Operation Write(std::string_view name, const Request& request) {
  return api::Operation(name).Check(request).Put(ProtectionsPath(request)).Body(request).Accept({200, 201});
}

}  // namespace

Result<GetAPIConstraintsProtectionResponse> Client::GetAPIConstraintsProtection(
    const Context& ctx, const GetAPIConstraintsProtectionRequest& request) const {
  return Call<GetAPIConstraintsProtectionResponse>(ctx, Read("GetAPIConstraintsProtection", request));
}

Result<UpdateAPIConstraintsProtectionResponse> Client::UpdateAPIConstraintsProtection(
    const Context& ctx, const UpdateAPIConstraintsProtectionRequest& request) const {
  return Call<UpdateAPIConstraintsProtectionResponse>(ctx, Write("UpdateAPIConstraintsProtection", request));
}

Result<GetIPGeoProtectionResponse> Client::GetIPGeoProtection(const Context& ctx,
                                                              const GetIPGeoProtectionRequest& request) const {
  return Call<GetIPGeoProtectionResponse>(ctx, Read("GetIPGeoProtection", request));
}

Result<GetIPGeoProtectionsResponse> Client::GetIPGeoProtections(const Context& ctx,
                                                                const GetIPGeoProtectionsRequest& request) const {
  return Call<GetIPGeoProtectionsResponse>(ctx, Read("GetIPGeoProtections", request));
}

Result<UpdateIPGeoProtectionResponse> Client::UpdateIPGeoProtection(const Context& ctx,
                                                                    const UpdateIPGeoProtectionRequest& request) const {
  return Call<UpdateIPGeoProtectionResponse>(ctx, Write("UpdateIPGeoProtection", request));
}

Result<GetMalwareProtectionResponse> Client::GetMalwareProtection(const Context& ctx,
                                                                  const GetMalwareProtectionRequest& request) const {
  return Call<GetMalwareProtectionResponse>(ctx, Read("GetMalwareProtection", request));
}

Result<GetMalwareProtectionsResponse> Client::GetMalwareProtections(const Context& ctx,
                                                                    const GetMalwareProtectionsRequest& request) const {
  return Call<GetMalwareProtectionsResponse>(ctx, Read("GetMalwareProtections", request));
}

Result<UpdateMalwareProtectionResponse> Client::UpdateMalwareProtection(
    const Context& ctx, const UpdateMalwareProtectionRequest& request) const {
  return Call<UpdateMalwareProtectionResponse>(ctx, Write("UpdateMalwareProtection", request));
}

Result<GetNetworkLayerProtectionResponse> Client::GetNetworkLayerProtection(
    const Context& ctx, const GetNetworkLayerProtectionRequest& request) const {
  return Call<GetNetworkLayerProtectionResponse>(ctx, Read("GetNetworkLayerProtection", request));
}

Result<GetNetworkLayerProtectionsResponse> Client::GetNetworkLayerProtections(
    const Context& ctx, const GetNetworkLayerProtectionsRequest& request) const {
  return Call<GetNetworkLayerProtectionsResponse>(ctx, Read("GetNetworkLayerProtections", request));
}

Result<UpdateNetworkLayerProtectionResponse> Client::UpdateNetworkLayerProtection(
    const Context& ctx, const UpdateNetworkLayerProtectionRequest& request) const {
  return Call<UpdateNetworkLayerProtectionResponse>(ctx, Write("UpdateNetworkLayerProtection", request));
}

Result<RemoveNetworkLayerProtectionResponse> Client::RemoveNetworkLayerProtection(
    const Context& ctx, const RemoveNetworkLayerProtectionRequest& request) const {
  return Call<RemoveNetworkLayerProtectionResponse>(ctx, Write("RemoveNetworkLayerProtection", request));
}

Result<GetRateProtectionResponse> Client::GetRateProtection(const Context& ctx,
                                                            const GetRateProtectionRequest& request) const {
  return Call<GetRateProtectionResponse>(ctx, Read("GetRateProtection", request));
}

Result<GetRateProtectionsResponse> Client::GetRateProtections(const Context& ctx,
                                                              const GetRateProtectionsRequest& request) const {
  return Call<GetRateProtectionsResponse>(ctx, Read("GetRateProtections", request));
}

Result<UpdateRateProtectionResponse> Client::UpdateRateProtection(const Context& ctx,
                                                                  const UpdateRateProtectionRequest& request) const {
  return Call<UpdateRateProtectionResponse>(ctx, Write("UpdateRateProtection", request));
}

Result<GetReputationProtectionResponse> Client::GetReputationProtection(
    const Context& ctx, const GetReputationProtectionRequest& request) const {
  return Call<GetReputationProtectionResponse>(ctx, Read("GetReputationProtection", request));
}

Result<GetReputationProtectionsResponse> Client::GetReputationProtections(
    const Context& ctx, const GetReputationProtectionsRequest& request) const {
  return Call<GetReputationProtectionsResponse>(ctx, Read("GetReputationProtections", request));
}

Result<UpdateReputationProtectionResponse> Client::UpdateReputationProtection(
    const Context& ctx, const UpdateReputationProtectionRequest& request) const {
  return Call<UpdateReputationProtectionResponse>(ctx, Write("UpdateReputationProtection", request));
}

Result<RemoveReputationProtectionResponse> Client::RemoveReputationProtection(
    const Context& ctx, const RemoveReputationProtectionRequest& request) const {
  return Call<RemoveReputationProtectionResponse>(ctx, Write("RemoveReputationProtection", request));
}

Result<GetSlowPostProtectionResponse> Client::GetSlowPostProtection(const Context& ctx,
                                                                    const GetSlowPostProtectionRequest& request) const {
  return Call<GetSlowPostProtectionResponse>(ctx, Read("GetSlowPostProtection", request));
}

Result<GetSlowPostProtectionsResponse> Client::GetSlowPostProtections(
    const Context& ctx, const GetSlowPostProtectionsRequest& request) const {
  return Call<GetSlowPostProtectionsResponse>(ctx, Read("GetSlowPostProtections", request));
}

Result<UpdateSlowPostProtectionResponse> Client::UpdateSlowPostProtection(
    const Context& ctx, const UpdateSlowPostProtectionRequest& request) const {
  return Call<UpdateSlowPostProtectionResponse>(ctx, Write("UpdateSlowPostProtection", request));
}

Result<GetWAFProtectionResponse> Client::GetWAFProtection(const Context& ctx,
                                                          const GetWAFProtectionRequest& request) const {
  return Call<GetWAFProtectionResponse>(ctx, Read("GetWAFProtection", request));
}

Result<GetWAFProtectionsResponse> Client::GetWAFProtections(const Context& ctx,
                                                            const GetWAFProtectionsRequest& request) const {
  return Call<GetWAFProtectionsResponse>(ctx, Read("GetWAFProtections", request));
}

Result<UpdateWAFProtectionResponse> Client::UpdateWAFProtection(const Context& ctx,
                                                                const UpdateWAFProtectionRequest& request) const {
  return Call<UpdateWAFProtectionResponse>(ctx, Write("UpdateWAFProtection", request));
}

}  // namespace orbisk::appsec
