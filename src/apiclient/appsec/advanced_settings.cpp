#include "apiclient/appsec/advanced_settings.h"

#include "apiclient/appsec/client.h"

namespace orbisk::appsec {

using api::Operation;
namespace {

using api::Path;

// Each setting lies at the configuration version, or at the policy when one is named.
api::Url LoggingPath(int64_t config_id, int version, const std::string& policy_id) {
  if (policy_id.empty()) return Path("/appsec/v1/configs/{}/versions/{}/advanced-settings/logging", config_id, version);
  return Path("/appsec/v1/configs/{}/versions/{}/security-policies/{}/advanced-settings/logging", config_id, version,
              policy_id);
}

api::Url AttackPayloadPath(int64_t config_id, int version, const std::string& policy_id) {
  if (policy_id.empty()) {
    return Path("/appsec/v1/configs/{}/versions/{}/advanced-settings/logging/attack-payload", config_id, version);
  }
  return Path("/appsec/v1/configs/{}/versions/{}/security-policies/{}/advanced-settings/logging/attack-payload",
              config_id, version, policy_id);
}

api::Url EvasivePathMatchPath(int64_t config_id, int version, const std::string& policy_id) {
  if (policy_id.empty()) {
    return Path("/appsec/v1/configs/{}/versions/{}/advanced-settings/evasive-path-match", config_id, version);
  }
  return Path("/appsec/v1/configs/{}/versions/{}/security-policies/{}/advanced-settings/evasive-path-match", config_id,
              version, policy_id);
}

api::Url RequestBodyPath(int64_t config_id, int version, const std::string& policy_id) {
  if (policy_id.empty()) {
    return Path("/appsec/v1/configs/{}/versions/{}/advanced-settings/request-body", config_id, version);
  }
  return Path("/appsec/v1/configs/{}/versions/{}/security-policies/{}/advanced-settings/request-body", config_id,
              version, policy_id);
}

}  // namespace

Result<GetAdvancedSettingsLoggingResponse> Client::GetAdvancedSettingsLogging(
    const Context& ctx, const GetAdvancedSettingsLoggingRequest& request) const {
  return Call<GetAdvancedSettingsLoggingResponse>(
      ctx, Operation("GetAdvancedSettingsLogging")
               .Check(request)
               .Get(LoggingPath(request.ConfigID, request.Version, request.PolicyID)));
}

Result<UpdateAdvancedSettingsLoggingResponse> Client::UpdateAdvancedSettingsLogging(
    const Context& ctx, const UpdateAdvancedSettingsLoggingRequest& request) const {
  return Call<UpdateAdvancedSettingsLoggingResponse>(
      ctx, Operation("UpdateAdvancedSettingsLogging")
               .Check(request)
               .Put(LoggingPath(request.ConfigID, request.Version, request.PolicyID))
               .Body(request.JsonPayloadRaw)
               .Accept({200, 201}));
}

Result<RemoveAdvancedSettingsLoggingResponse> Client::RemoveAdvancedSettingsLogging(
    const Context& ctx, const RemoveAdvancedSettingsLoggingRequest& request) const {
  return Call<RemoveAdvancedSettingsLoggingResponse>(
      ctx, Operation("RemoveAdvancedSettingsLogging")
               .Check(request)
               .Put(LoggingPath(request.ConfigID, request.Version, request.PolicyID))
               .Body(request)
               .Accept({200, 201}));
}

Result<GetAdvancedSettingsAttackPayloadLoggingResponse> Client::GetAdvancedSettingsAttackPayloadLogging(
    const Context& ctx, const GetAdvancedSettingsAttackPayloadLoggingRequest& request) const {
  return Call<GetAdvancedSettingsAttackPayloadLoggingResponse>(
      ctx, Operation("GetAdvancedSettingsAttackPayloadLogging")
               .Check(request, api::Findings::kListed)
               .Get(AttackPayloadPath(request.ConfigID, request.Version, request.PolicyID)));
}

Result<UpdateAdvancedSettingsAttackPayloadLoggingResponse> Client::UpdateAdvancedSettingsAttackPayloadLogging(
    const Context& ctx, const UpdateAdvancedSettingsAttackPayloadLoggingRequest& request) const {
  return Call<UpdateAdvancedSettingsAttackPayloadLoggingResponse>(
      ctx, Operation("UpdateAdvancedSettingsAttackPayloadLogging")
               .Check(request, api::Findings::kListed)
               .Put(AttackPayloadPath(request.ConfigID, request.Version, request.PolicyID))
               .Body(request.JSONPayloadRaw)
               .Accept({200, 201}));
}

// The one operation of the client that logs nothing.
Result<RemoveAdvancedSettingsAttackPayloadLoggingResponse> Client::RemoveAdvancedSettingsAttackPayloadLogging(
    const Context& ctx, const RemoveAdvancedSettingsAttackPayloadLoggingRequest& request) const {
  return Call<RemoveAdvancedSettingsAttackPayloadLoggingResponse>(
      ctx, Operation("RemoveAdvancedSettingsAttackPayloadLogging")
               .Unlogged()
               .Check(request, api::Findings::kListed)
               .Put(AttackPayloadPath(request.ConfigID, request.Version, request.PolicyID))
               .Body(request)
               .Accept({200, 201}));
}

Result<GetAdvancedSettingsEvasivePathMatchResponse> Client::GetAdvancedSettingsEvasivePathMatch(
    const Context& ctx, const GetAdvancedSettingsEvasivePathMatchRequest& request) const {
  return Call<GetAdvancedSettingsEvasivePathMatchResponse>(
      ctx, Operation("GetAdvancedSettingsEvasivePathMatch")
               .Check(request)
               .Get(EvasivePathMatchPath(request.ConfigID, request.Version, request.PolicyID)));
}

Result<UpdateAdvancedSettingsEvasivePathMatchResponse> Client::UpdateAdvancedSettingsEvasivePathMatch(
    const Context& ctx, const UpdateAdvancedSettingsEvasivePathMatchRequest& request) const {
  return Call<UpdateAdvancedSettingsEvasivePathMatchResponse>(
      ctx, Operation("UpdateAdvancedSettingsEvasivePathMatch")
               .Check(request)
               .Put(EvasivePathMatchPath(request.ConfigID, request.Version, request.PolicyID))
               .Body(request)
               .Accept({200, 201}));
}

// A reset is a write that switches the match off; its own request is not checked, the write's is.
Result<RemoveAdvancedSettingsEvasivePathMatchResponse> Client::RemoveAdvancedSettingsEvasivePathMatch(
    const Context& ctx, const RemoveAdvancedSettingsEvasivePathMatchRequest& request) const {
  ctx.Log().Debug("RemoveAdvancedSettingsEvasivePathMatch");
  const auto written = UpdateAdvancedSettingsEvasivePathMatch(
      ctx, {.ConfigID = request.ConfigID, .Version = request.Version, .PolicyID = request.PolicyID});
  if (!written.ok()) return Errorf("remove advanced settings evasive path match request failed: {}", written.error());
  RemoveAdvancedSettingsEvasivePathMatchResponse response;
  std::tie(response.ConfigID, response.Version, response.PolicyID) =
      std::tie(request.ConfigID, request.Version, request.PolicyID);
  return response;
}

Result<GetAdvancedSettingsRequestBodyResponse> Client::GetAdvancedSettingsRequestBody(
    const Context& ctx, const GetAdvancedSettingsRequestBodyRequest& request) const {
  return Call<GetAdvancedSettingsRequestBodyResponse>(
      ctx, Operation("GetAdvancedSettingsRequestBody")
               .Check(request, api::Findings::kListed)
               .Get(RequestBodyPath(request.ConfigID, request.Version, request.PolicyID)));
}

Result<UpdateAdvancedSettingsRequestBodyResponse> Client::UpdateAdvancedSettingsRequestBody(
    const Context& ctx, const UpdateAdvancedSettingsRequestBodyRequest& request) const {
  return Call<UpdateAdvancedSettingsRequestBodyResponse>(
      ctx, Operation("UpdateAdvancedSettingsRequestBody")
               .Check(request, api::Findings::kListed)
               .Put(RequestBodyPath(request.ConfigID, request.Version, request.PolicyID))
               .Body(request)
               .Accept({200, 201}));
}

Result<RemoveAdvancedSettingsRequestBodyResponse> Client::RemoveAdvancedSettingsRequestBody(
    const Context& ctx, const RemoveAdvancedSettingsRequestBodyRequest& request) const {
  return Call<RemoveAdvancedSettingsRequestBodyResponse>(
      ctx, Operation("RemoveAdvancedSettingsRequestBody")
               .Check(request, api::Findings::kListed)
               .Put(RequestBodyPath(request.ConfigID, request.Version, request.PolicyID))
               .Body(request)
               .Accept({200, 201}));
}

}  // namespace orbisk::appsec
