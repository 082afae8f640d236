/*
 * Reads and writes a policy's penalty box and its slow POST setting. A constant for each call ties
 * an HTTP method and a path template to a request record and a response record, and the Client
 * methods hand that constant and the caller's request to Call. The methods add no checks of their
 * own: the rules a request must meet are declared with its fields in the header.
 */
#include "apiclient/appsec/penalty_box.h"

#include "apiclient/appsec/client.h"
#include "apiclient/appsec/operation.h"

namespace orbisk::appsec {
namespace {

// InPolicy supplies the three values in order: configuration 7, version 3 and policy "abc1" give
// /appsec/v1/configs/7/versions/3/security-policies/abc1/penalty-box.
constexpr std::string_view kPenaltyBoxPath = "/appsec/v1/configs/{}/versions/{}/security-policies/{}/penalty-box";
constexpr std::string_view kSlowPostPath = "/appsec/v1/configs/{}/versions/{}/security-policies/{}/slow-post";

constexpr api::Operation<GetPenaltyBoxRequest, GetPenaltyBoxResponse> kGetPenaltyBox{
    .op = Get("GetPenaltyBox", kPenaltyBoxPath), .path = InPolicy};
// The same GET as kGetPenaltyBox, under another name and with record types of its own.
constexpr api::Operation<GetPenaltyBoxesRequest, GetPenaltyBoxesResponse> kGetPenaltyBoxes{
    .op = Get("GetPenaltyBoxes", kPenaltyBoxPath), .path = InPolicy};
// The request is its own body. Its IDs have no JSON key, so they go into the path alone.
constexpr api::Operation<UpdatePenaltyBoxRequest, UpdatePenaltyBoxResponse> kUpdatePenaltyBox{
    .op = Put("UpdatePenaltyBox", kPenaltyBoxPath), .path = InPolicy, .body = api::Itself};
constexpr api::Operation<GetSlowPostProtectionSettingRequest, GetSlowPostProtectionSettingResponse>
    kGetSlowPostProtectionSetting{.op = Get("GetSlowPostProtectionSetting", kSlowPostPath), .path = InPolicy};
constexpr api::Operation<GetSlowPostProtectionSettingsRequest, GetSlowPostProtectionSettingsResponse>
    kGetSlowPostProtectionSettings{.op = Get("GetSlowPostProtectionSettings", kSlowPostPath), .path = InPolicy};
// Spelled out member by member because it carries its own text for a request that cannot be built.
// Both 200 and 201 count as success.
constexpr api::Operation<UpdateSlowPostProtectionSettingRequest, UpdateSlowPostProtectionSettingResponse>
    kUpdateSlowPostProtectionSetting{
        .op = {.name = "UpdateSlowPostProtectionSetting",
               .method = "PUT",
               .path = kSlowPostPath,
               .accept = {200, 201},
               .build_failure = "failed to create update UpdateSlowPostProtectionSetting request"},
        .path = InPolicy,
        .body = api::Itself};

}  // namespace

Result<GetPenaltyBoxResponse> Client::GetPenaltyBox(const Context& ctx, const GetPenaltyBoxRequest& request) const {
  return Call(ctx, kGetPenaltyBox, request);
}

Result<GetPenaltyBoxesResponse> Client::GetPenaltyBoxes(const Context& ctx,
                                                        const GetPenaltyBoxesRequest& request) const {
  return Call(ctx, kGetPenaltyBoxes, request);
}

Result<UpdatePenaltyBoxResponse> Client::UpdatePenaltyBox(const Context& ctx,
                                                          const UpdatePenaltyBoxRequest& request) const {
  return Call(ctx, kUpdatePenaltyBox, request);
}

Result<GetSlowPostProtectionSettingResponse> Client::GetSlowPostProtectionSetting(
    const Context& ctx, const GetSlowPostProtectionSettingRequest& request) const {
  return Call(ctx, kGetSlowPostProtectionSetting, request);
}

Result<GetSlowPostProtectionSettingsResponse> Client::GetSlowPostProtectionSettings(
    const Context& ctx, const GetSlowPostProtectionSettingsRequest& request) const {
  return Call(ctx, kGetSlowPostProtectionSettings, request);
}

// The parameter has the read's type because the header makes the update's request an alias of it,
// so a change to that record changes this body too.
Result<UpdateSlowPostProtectionSettingResponse> Client::UpdateSlowPostProtectionSetting(
    const Context& ctx, const GetSlowPostProtectionSettingRequest& request) const {
  return Call(ctx, kUpdateSlowPostProtectionSetting, request);
}

}  // namespace orbisk::appsec
