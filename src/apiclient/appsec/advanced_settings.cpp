#include "apiclient/appsec/advanced_settings.h"

#include "apiclient/appsec/client.h"
#include "apiclient/appsec/operation.h"

namespace orbisk::appsec {
namespace {

// Each setting lies at the configuration version, or at the policy when one is named.
constexpr std::string_view kLogging =
    "/appsec/v1/configs/{}/versions/{}[/security-policies/{}]/advanced-settings/logging";
constexpr std::string_view kAttackPayload =
    "/appsec/v1/configs/{}/versions/{}[/security-policies/{}]/advanced-settings/logging/attack-payload";
constexpr std::string_view kEvasivePathMatch =
    "/appsec/v1/configs/{}/versions/{}[/security-policies/{}]/advanced-settings/evasive-path-match";
constexpr std::string_view kRequestBody =
    "/appsec/v1/configs/{}/versions/{}[/security-policies/{}]/advanced-settings/request-body";

using enum api::Findings;

constexpr api::Op kGetAdvancedSettingsLogging = Get("GetAdvancedSettingsLogging", kLogging);
constexpr api::Op kUpdateAdvancedSettingsLogging = Put("UpdateAdvancedSettingsLogging", kLogging);
constexpr api::Op kRemoveAdvancedSettingsLogging = Put("RemoveAdvancedSettingsLogging", kLogging);
constexpr api::Op kGetAdvancedSettingsAttackPayloadLogging =
    Listed(Get("GetAdvancedSettingsAttackPayloadLogging", kAttackPayload));
constexpr api::Op kUpdateAdvancedSettingsAttackPayloadLogging =
    Listed(Put("UpdateAdvancedSettingsAttackPayloadLogging", kAttackPayload));
// The one operation of the client that logs nothing.
constexpr api::Op kRemoveAdvancedSettingsAttackPayloadLogging{.name = "RemoveAdvancedSettingsAttackPayloadLogging",
                                                              .method = "PUT",
                                                              .path = kAttackPayload,
                                                              .accept = {200, 201},
                                                              .findings = kListed,
                                                              .logged = false};
constexpr api::Op kGetAdvancedSettingsEvasivePathMatch = Get("GetAdvancedSettingsEvasivePathMatch", kEvasivePathMatch);
constexpr api::Op kUpdateAdvancedSettingsEvasivePathMatch =
    Put("UpdateAdvancedSettingsEvasivePathMatch", kEvasivePathMatch);
constexpr api::Op kGetAdvancedSettingsRequestBody = Listed(Get("GetAdvancedSettingsRequestBody", kRequestBody));
constexpr api::Op kUpdateAdvancedSettingsRequestBody = Listed(Put("UpdateAdvancedSettingsRequestBody", kRequestBody));
constexpr api::Op kRemoveAdvancedSettingsRequestBody = Listed(Put("RemoveAdvancedSettingsRequestBody", kRequestBody));

}  // namespace

Result<GetAdvancedSettingsLoggingResponse> Client::GetAdvancedSettingsLogging(
    const Context& ctx, const GetAdvancedSettingsLoggingRequest& request) const {
  return Call<GetAdvancedSettingsLoggingResponse>(ctx, kGetAdvancedSettingsLogging,
                                                  {.checked = request, .path = InPolicy(request)});
}

Result<UpdateAdvancedSettingsLoggingResponse> Client::UpdateAdvancedSettingsLogging(
    const Context& ctx, const UpdateAdvancedSettingsLoggingRequest& request) const {
  return Call<UpdateAdvancedSettingsLoggingResponse>(
      ctx, kUpdateAdvancedSettingsLogging,
      {.checked = request, .path = InPolicy(request), .body = request.JsonPayloadRaw});
}

Result<RemoveAdvancedSettingsLoggingResponse> Client::RemoveAdvancedSettingsLogging(
    const Context& ctx, const RemoveAdvancedSettingsLoggingRequest& request) const {
  return Call<RemoveAdvancedSettingsLoggingResponse>(ctx, kRemoveAdvancedSettingsLogging,
                                                     {.checked = request, .path = InPolicy(request), .body = request});
}

Result<GetAdvancedSettingsAttackPayloadLoggingResponse> Client::GetAdvancedSettingsAttackPayloadLogging(
    const Context& ctx, const GetAdvancedSettingsAttackPayloadLoggingRequest& request) const {
  return Call<GetAdvancedSettingsAttackPayloadLoggingResponse>(ctx, kGetAdvancedSettingsAttackPayloadLogging,
                                                               {.checked = request, .path = InPolicy(request)});
}

Result<UpdateAdvancedSettingsAttackPayloadLoggingResponse> Client::UpdateAdvancedSettingsAttackPayloadLogging(
    const Context& ctx, const UpdateAdvancedSettingsAttackPayloadLoggingRequest& request) const {
  return Call<UpdateAdvancedSettingsAttackPayloadLoggingResponse>(
      ctx, kUpdateAdvancedSettingsAttackPayloadLogging,
      {.checked = request, .path = InPolicy(request), .body = request.JSONPayloadRaw});
}

// The one operation of the client that logs nothing.
Result<RemoveAdvancedSettingsAttackPayloadLoggingResponse> Client::RemoveAdvancedSettingsAttackPayloadLogging(
    const Context& ctx, const RemoveAdvancedSettingsAttackPayloadLoggingRequest& request) const {
  return Call<RemoveAdvancedSettingsAttackPayloadLoggingResponse>(
      ctx, kRemoveAdvancedSettingsAttackPayloadLogging,
      {.checked = request, .path = InPolicy(request), .body = request});
}

Result<GetAdvancedSettingsEvasivePathMatchResponse> Client::GetAdvancedSettingsEvasivePathMatch(
    const Context& ctx, const GetAdvancedSettingsEvasivePathMatchRequest& request) const {
  return Call<GetAdvancedSettingsEvasivePathMatchResponse>(ctx, kGetAdvancedSettingsEvasivePathMatch,
                                                           {.checked = request, .path = InPolicy(request)});
}

Result<UpdateAdvancedSettingsEvasivePathMatchResponse> Client::UpdateAdvancedSettingsEvasivePathMatch(
    const Context& ctx, const UpdateAdvancedSettingsEvasivePathMatchRequest& request) const {
  return Call<UpdateAdvancedSettingsEvasivePathMatchResponse>(
      ctx, kUpdateAdvancedSettingsEvasivePathMatch, {.checked = request, .path = InPolicy(request), .body = request});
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
  return Call<GetAdvancedSettingsRequestBodyResponse>(ctx, kGetAdvancedSettingsRequestBody,
                                                      {.checked = request, .path = InPolicy(request)});
}

Result<UpdateAdvancedSettingsRequestBodyResponse> Client::UpdateAdvancedSettingsRequestBody(
    const Context& ctx, const UpdateAdvancedSettingsRequestBodyRequest& request) const {
  return Call<UpdateAdvancedSettingsRequestBodyResponse>(
      ctx, kUpdateAdvancedSettingsRequestBody, {.checked = request, .path = InPolicy(request), .body = request});
}

Result<RemoveAdvancedSettingsRequestBodyResponse> Client::RemoveAdvancedSettingsRequestBody(
    const Context& ctx, const RemoveAdvancedSettingsRequestBodyRequest& request) const {
  return Call<RemoveAdvancedSettingsRequestBodyResponse>(
      ctx, kRemoveAdvancedSettingsRequestBody, {.checked = request, .path = InPolicy(request), .body = request});
}

}  // namespace orbisk::appsec
