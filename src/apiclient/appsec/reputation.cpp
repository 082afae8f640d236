#include "apiclient/appsec/reputation.h"

#include "apiclient/appsec/client.h"
#include "apiclient/appsec/filter.h"
#include "apiclient/appsec/operation.h"

namespace orbisk::appsec {
namespace {

constexpr std::string_view kProfilesPath = "/appsec/v1/configs/{}/versions/{}/reputation-profiles";
constexpr std::string_view kProfilePath = "/appsec/v1/configs/{}/versions/{}/reputation-profiles/{}";
constexpr std::string_view kActionPath =
    "/appsec/v1/configs/{}/versions/{}/security-policies/{}/reputation-profiles/{}";

constexpr std::string_view kAnalysisPath = "/appsec/v1/configs/{}/versions/{}/security-policies/{}/reputation-analysis";

// The configuration version and the profile of a path ".../reputation-profiles/{}".
template <class Request>
std::vector<std::string> InProfile(const Request& request) {
  return api::Values(request.ConfigID, request.ConfigVersion, request.ReputationProfileId);
}

// The security policy and the profile of a path ".../reputation-profiles/{}".
template <class Request>
std::vector<std::string> InProfileAction(const Request& request) {
  return api::Values(request.ConfigID, request.Version, request.PolicyID, request.ReputationProfileID);
}

constexpr api::Operation<CreateReputationProfileRequest, CreateReputationProfileResponse> kCreateReputationProfile{
    .op = InJson(Post("CreateReputationProfile", kProfilesPath)),
    .path = InConfigVersion,
    .body = api::Member<&CreateReputationProfileRequest::JsonPayloadRaw>};
constexpr api::Operation<GetReputationProfilesRequest, GetReputationProfilesResponse> kGetReputationProfiles{
    .op = Get("GetReputationProfiles", kProfilesPath), .path = InConfigVersion};
constexpr api::Operation<GetReputationProfileRequest, GetReputationProfileResponse> kGetReputationProfile{
    .op = Get("GetReputationProfile", kProfilePath), .path = InProfile};
constexpr api::Operation<UpdateReputationProfileRequest, UpdateReputationProfileResponse> kUpdateReputationProfile{
    .op = InJson(Put("UpdateReputationProfile", kProfilePath)),
    .path = InProfile,
    .body = api::Member<&UpdateReputationProfileRequest::JsonPayloadRaw>};
constexpr api::Operation<RemoveReputationProfileRequest, RemoveReputationProfileResponse> kRemoveReputationProfile{
    .op = Delete("RemoveReputationProfile", kProfilePath), .path = InProfile};
constexpr api::Operation<GetReputationProfileActionsRequest, GetReputationProfileActionsResponse>
    kGetReputationProfileActions{
        .op = Get("GetReputationProfileActions",
                  "/appsec/v1/configs/{}/versions/{}/security-policies/{}/reputation-profiles"),
        .path = InPolicy};
constexpr api::Operation<GetReputationProfileActionRequest, GetReputationProfileActionResponse>
    kGetReputationProfileAction{.op = Get("GetReputationProfileAction", kActionPath), .path = InProfileAction};
constexpr api::Operation<UpdateReputationProfileActionRequest, UpdateReputationProfileActionResponse>
    kUpdateReputationProfileAction{
        .op = Put("UpdateReputationProfileAction", kActionPath), .path = InProfileAction, .body = api::Itself};
constexpr api::Operation<GetReputationAnalysisRequest, GetReputationAnalysisResponse> kGetReputationAnalysis{
    .op = Get("GetReputationAnalysis", kAnalysisPath), .path = InPolicy};
constexpr api::Operation<UpdateReputationAnalysisRequest, UpdateReputationAnalysisResponse> kUpdateReputationAnalysis{
    .op = Put("UpdateReputationAnalysis", kAnalysisPath), .path = InPolicy, .body = api::Itself};
constexpr api::Operation<RemoveReputationAnalysisRequest, RemoveReputationAnalysisResponse> kRemoveReputationAnalysis{
    .op = Put("RemoveReputationAnalysis", kAnalysisPath), .path = InPolicy, .checked = nullptr, .body = api::Itself};

}  // namespace

Status AtomicConditionsName::DecodeJson(const Json& json) {
  clear();
  if (json.IsString()) push_back(json.String());
  for (const Json& element : json.Elements()) {
    if (element.IsString()) push_back(element.String());  // Other kinds are skipped.
  }
  return {};
}

Result<CreateReputationProfileResponse> Client::CreateReputationProfile(
    const Context& ctx, const CreateReputationProfileRequest& request) const {
  return Call(ctx, kCreateReputationProfile, request);
}

Result<GetReputationProfilesResponse> Client::GetReputationProfiles(const Context& ctx,
                                                                    const GetReputationProfilesRequest& request) const {
  auto answer = TRY(Call(ctx, kGetReputationProfiles, request));
  if (request.ReputationProfileId == 0) return answer;
  return GetReputationProfilesResponse{Filtered(answer.ReputationProfiles, [&](const ReputationProfile& profile) {
    return profile.ID == request.ReputationProfileId;
  })};
}

Result<GetReputationProfileResponse> Client::GetReputationProfile(const Context& ctx,
                                                                  const GetReputationProfileRequest& request) const {
  return Call(ctx, kGetReputationProfile, request);
}

Result<UpdateReputationProfileResponse> Client::UpdateReputationProfile(
    const Context& ctx, const UpdateReputationProfileRequest& request) const {
  return Call(ctx, kUpdateReputationProfile, request);
}

Result<RemoveReputationProfileResponse> Client::RemoveReputationProfile(
    const Context& ctx, const GetReputationProfileRequest& request) const {
  return Call(ctx, kRemoveReputationProfile, request);
}

Result<GetReputationProfileActionsResponse> Client::GetReputationProfileActions(
    const Context& ctx, const GetReputationProfileActionRequest& request) const {
  auto answer = TRY(Call(ctx, kGetReputationProfileActions, request));
  if (request.ReputationProfileID == 0) return answer;
  return GetReputationProfileActionsResponse{
      Filtered(answer.ReputationProfiles,
               [&](const ReputationProfileAction& action) { return action.ID == request.ReputationProfileID; })};
}

Result<GetReputationProfileActionResponse> Client::GetReputationProfileAction(
    const Context& ctx, const GetReputationProfileActionRequest& request) const {
  return Call(ctx, kGetReputationProfileAction, request);
}

Result<UpdateReputationProfileActionResponse> Client::UpdateReputationProfileAction(
    const Context& ctx, const UpdateReputationProfileActionRequest& request) const {
  return Call(ctx, kUpdateReputationProfileAction, request);
}

Result<GetReputationAnalysisResponse> Client::GetReputationAnalysis(const Context& ctx,
                                                                    const GetReputationAnalysisRequest& request) const {
  return Call(ctx, kGetReputationAnalysis, request);
}

Result<UpdateReputationAnalysisResponse> Client::UpdateReputationAnalysis(
    const Context& ctx, const UpdateReputationAnalysisRequest& request) const {
  return Call(ctx, kUpdateReputationAnalysis, request);
}

// The switches are sent as they stand, unchecked: callers leave both off.
Result<RemoveReputationAnalysisResponse> Client::RemoveReputationAnalysis(
    const Context& ctx, const UpdateReputationAnalysisRequest& request) const {
  return Call(ctx, kRemoveReputationAnalysis, request);
}

}  // namespace orbisk::appsec
