/*
 * Reads, writes and resets four settings that can be held by a configuration version or by one of
 * its policies. Each constant joins a path, a way to fill it from the request and, for writes, a
 * choice of body; the Client methods pass constant and request to Call. No reset is a DELETE:
 * three have a PUT operation of their own, and the evasive path match reset goes through the
 * update method instead. Which fields reach the platform depends on the body choice and on the
 * names that the request's FIELDS give.
 */
#include "apiclient/appsec/advanced_settings.h"

#include "apiclient/appsec/client.h"
#include "apiclient/appsec/operation.h"

namespace orbisk::appsec {
namespace {

// Each setting lies at the configuration version, or at the policy when one is named.
constexpr std::string_view kLogging =
    "/appsec/v1/configs/{}/versions/{}[/security-policies/{}]/advanced-settings/logging";
// The bracketed part drops out when PolicyID is empty. ConfigID 42 and Version 7 alone give
// /appsec/v1/configs/42/versions/7/advanced-settings/logging/attack-payload; with PolicyID "p1",
// /security-policies/p1 comes right after the version.
constexpr std::string_view kAttackPayload =
    "/appsec/v1/configs/{}/versions/{}[/security-policies/{}]/advanced-settings/logging/attack-payload";
constexpr std::string_view kEvasivePathMatch =
    "/appsec/v1/configs/{}/versions/{}[/security-policies/{}]/advanced-settings/evasive-path-match";
constexpr std::string_view kRequestBody =
    "/appsec/v1/configs/{}/versions/{}[/security-policies/{}]/advanced-settings/request-body";

using enum api::Findings;

constexpr api::Operation<GetAdvancedSettingsLoggingRequest, GetAdvancedSettingsLoggingResponse>
    kGetAdvancedSettingsLogging{.op = Get("GetAdvancedSettingsLogging", kLogging), .path = InPolicy};
// Only JsonPayloadRaw becomes the body. The other three members serve to address the setting, so a
// key missing from the payload is not filled in from them.
constexpr api::Operation<UpdateAdvancedSettingsLoggingRequest, UpdateAdvancedSettingsLoggingResponse>
    kUpdateAdvancedSettingsLogging{.op = Put("UpdateAdvancedSettingsLogging", kLogging),
                                   .path = InPolicy,
                                   .body = api::Member<&UpdateAdvancedSettingsLoggingRequest::JsonPayloadRaw>};
// Here the request record itself is the body. ConfigID and Version have no wire name and PolicyID
// is not among the FIELDS, so a request with default flags sends just override false and
// allowSampling false.
constexpr api::Operation<RemoveAdvancedSettingsLoggingRequest, RemoveAdvancedSettingsLoggingResponse>
    kRemoveAdvancedSettingsLogging{
        .op = Put("RemoveAdvancedSettingsLogging", kLogging), .path = InPolicy, .body = api::Itself};
constexpr api::Operation<GetAdvancedSettingsAttackPayloadLoggingRequest,
                         GetAdvancedSettingsAttackPayloadLoggingResponse>
    kGetAdvancedSettingsAttackPayloadLogging{
        .op = Listed(Get("GetAdvancedSettingsAttackPayloadLogging", kAttackPayload)), .path = InPolicy};
// The caller's raw JSON is the body, as for logging, while the reset below sends a typed record. A
// new typed field there therefore does not appear in this write.
constexpr api::Operation<UpdateAdvancedSettingsAttackPayloadLoggingRequest,
                         UpdateAdvancedSettingsAttackPayloadLoggingResponse>
    kUpdateAdvancedSettingsAttackPayloadLogging{
        .op = Listed(Put("UpdateAdvancedSettingsAttackPayloadLogging", kAttackPayload)),
        .path = InPolicy,
        .body = api::Member<&UpdateAdvancedSettingsAttackPayloadLoggingRequest::JSONPayloadRaw>};
// The one operation of the client that logs nothing.
constexpr api::Operation<RemoveAdvancedSettingsAttackPayloadLoggingRequest,
                         RemoveAdvancedSettingsAttackPayloadLoggingResponse>
    kRemoveAdvancedSettingsAttackPayloadLogging{.op = {.name = "RemoveAdvancedSettingsAttackPayloadLogging",
                                                       .method = "PUT",
                                                       .path = kAttackPayload,
                                                       .accept = {200, 201},
                                                       .findings = kListed,
                                                       .logged = false},
                                                .path = InPolicy,
                                                .body = api::Itself};
constexpr api::Operation<GetAdvancedSettingsEvasivePathMatchRequest, GetAdvancedSettingsEvasivePathMatchResponse>
    kGetAdvancedSettingsEvasivePathMatch{.op = Get("GetAdvancedSettingsEvasivePathMatch", kEvasivePathMatch),
                                         .path = InPolicy};
// The body comes down to enablePathMatch, the one field with a wire name; PolicyID counts only in
// the path. The reset of this setting uses this operation too, so a change here alters both.
constexpr api::Operation<UpdateAdvancedSettingsEvasivePathMatchRequest, UpdateAdvancedSettingsEvasivePathMatchResponse>
    kUpdateAdvancedSettingsEvasivePathMatch{
        .op = Put("UpdateAdvancedSettingsEvasivePathMatch", kEvasivePathMatch), .path = InPolicy, .body = api::Itself};
constexpr api::Operation<GetAdvancedSettingsRequestBodyRequest, GetAdvancedSettingsRequestBodyResponse>
    kGetAdvancedSettingsRequestBody{.op = Listed(Get("GetAdvancedSettingsRequestBody", kRequestBody)),
                                    .path = InPolicy};
// Unlike the evasive path match write, this one repeats the address in the body, because its
// FIELDS name those members. For ConfigID 42, Version 7 and no policy, the body holds ConfigID 42,
// Version 7, an empty PolicyID and the limit.
constexpr api::Operation<UpdateAdvancedSettingsRequestBodyRequest, UpdateAdvancedSettingsRequestBodyResponse>
    kUpdateAdvancedSettingsRequestBody{
        .op = Listed(Put("UpdateAdvancedSettingsRequestBody", kRequestBody)), .path = InPolicy, .body = api::Itself};
// Same path, method and body as the update, since both request types are one alias. The reset
// value is not filled in here: the caller must put it in RequestBodyInspectionLimitInKB, for
// example "default".
constexpr api::Operation<RemoveAdvancedSettingsRequestBodyRequest, RemoveAdvancedSettingsRequestBodyResponse>
    kRemoveAdvancedSettingsRequestBody{
        .op = Listed(Put("RemoveAdvancedSettingsRequestBody", kRequestBody)), .path = InPolicy, .body = api::Itself};

}  // namespace

Result<GetAdvancedSettingsLoggingResponse> Client::GetAdvancedSettingsLogging(
    const Context& ctx, const GetAdvancedSettingsLoggingRequest& request) const {
  return Call(ctx, kGetAdvancedSettingsLogging, request);
}

Result<UpdateAdvancedSettingsLoggingResponse> Client::UpdateAdvancedSettingsLogging(
    const Context& ctx, const UpdateAdvancedSettingsLoggingRequest& request) const {
  return Call(ctx, kUpdateAdvancedSettingsLogging, request);
}

Result<RemoveAdvancedSettingsLoggingResponse> Client::RemoveAdvancedSettingsLogging(
    const Context& ctx, const RemoveAdvancedSettingsLoggingRequest& request) const {
  return Call(ctx, kRemoveAdvancedSettingsLogging, request);
}

Result<GetAdvancedSettingsAttackPayloadLoggingResponse> Client::GetAdvancedSettingsAttackPayloadLogging(
    const Context& ctx, const GetAdvancedSettingsLoggingRequest& request) const {
  // The read requests of all four settings are aliases of GetAdvancedSettingsLoggingRequest, which
  // is why this request fits an operation declared for the attack payload. Giving one setting a
  // request type of its own means changing its method's signature as well.
  return Call(ctx, kGetAdvancedSettingsAttackPayloadLogging, request);
}

Result<UpdateAdvancedSettingsAttackPayloadLoggingResponse> Client::UpdateAdvancedSettingsAttackPayloadLogging(
    const Context& ctx, const UpdateAdvancedSettingsAttackPayloadLoggingRequest& request) const {
  return Call(ctx, kUpdateAdvancedSettingsAttackPayloadLogging, request);
}

// The one operation of the client that logs nothing.
Result<RemoveAdvancedSettingsAttackPayloadLoggingResponse> Client::RemoveAdvancedSettingsAttackPayloadLogging(
    const Context& ctx, const RemoveAdvancedSettingsAttackPayloadLoggingRequest& request) const {
  return Call(ctx, kRemoveAdvancedSettingsAttackPayloadLogging, request);
}

Result<GetAdvancedSettingsEvasivePathMatchResponse> Client::GetAdvancedSettingsEvasivePathMatch(
    const Context& ctx, const GetAdvancedSettingsLoggingRequest& request) const {
  return Call(ctx, kGetAdvancedSettingsEvasivePathMatch, request);
}

Result<UpdateAdvancedSettingsEvasivePathMatchResponse> Client::UpdateAdvancedSettingsEvasivePathMatch(
    const Context& ctx, const UpdateAdvancedSettingsEvasivePathMatchRequest& request) const {
  return Call(ctx, kUpdateAdvancedSettingsEvasivePathMatch, request);
}

// A reset is a write that switches the match off; its own request is not checked, the write's is.
Result<RemoveAdvancedSettingsEvasivePathMatchResponse> Client::RemoveAdvancedSettingsEvasivePathMatch(
    const Context& ctx, const UpdateAdvancedSettingsEvasivePathMatchRequest& request) const {
  // The write below runs under the update's name, so this line is the one that names the reset in
  // the log.
  ctx.Log().Debug("RemoveAdvancedSettingsEvasivePathMatch");
  // EnablePathMatch is left out on purpose of the reset: it then takes its default, false. Copying
  // it from the request would switch the match on whenever a caller passed true.
  const auto written = UpdateAdvancedSettingsEvasivePathMatch(
      ctx, {.ConfigID = request.ConfigID, .Version = request.Version, .PolicyID = request.PolicyID});
  // The prefix tells a failed reset from a failed direct update, which share the same write; the
  // write's own error follows it.
  if (!written.ok()) return Errorf("remove advanced settings evasive path match request failed: {}", written.error());
  RemoveAdvancedSettingsEvasivePathMatchResponse response;
  // The write's answer carries only EnablePathMatch, so the address is copied from the request.
  // The response's own EnablePathMatch keeps its default, false, and is not taken from the answer.
  std::tie(response.ConfigID, response.Version, response.PolicyID) =
      std::tie(request.ConfigID, request.Version, request.PolicyID);
  return response;
}

Result<GetAdvancedSettingsRequestBodyResponse> Client::GetAdvancedSettingsRequestBody(
    const Context& ctx, const GetAdvancedSettingsLoggingRequest& request) const {
  return Call(ctx, kGetAdvancedSettingsRequestBody, request);
}

Result<UpdateAdvancedSettingsRequestBodyResponse> Client::UpdateAdvancedSettingsRequestBody(
    const Context& ctx, const UpdateAdvancedSettingsRequestBodyRequest& request) const {
  return Call(ctx, kUpdateAdvancedSettingsRequestBody, request);
}

Result<RemoveAdvancedSettingsRequestBodyResponse> Client::RemoveAdvancedSettingsRequestBody(
    const Context& ctx, const UpdateAdvancedSettingsRequestBodyRequest& request) const {
  return Call(ctx, kRemoveAdvancedSettingsRequestBody, request);
}

}  // namespace orbisk::appsec
