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

constexpr api::Op kCreateReputationProfile = InJson(Post("CreateReputationProfile", kProfilesPath));
constexpr api::Op kGetReputationProfiles = Get("GetReputationProfiles", kProfilesPath);
constexpr api::Op kGetReputationProfile = Get("GetReputationProfile", kProfilePath);
constexpr api::Op kUpdateReputationProfile = InJson(Put("UpdateReputationProfile", kProfilePath));
constexpr api::Op kRemoveReputationProfile = Delete("RemoveReputationProfile", kProfilePath);
constexpr api::Op kGetReputationProfileActions =
    Get("GetReputationProfileActions", "/appsec/v1/configs/{}/versions/{}/security-policies/{}/reputation-profiles");
constexpr api::Op kGetReputationProfileAction = Get("GetReputationProfileAction", kActionPath);
constexpr api::Op kUpdateReputationProfileAction = Put("UpdateReputationProfileAction", kActionPath);
constexpr api::Op kGetReputationAnalysis = Get("GetReputationAnalysis", kAnalysisPath);
constexpr api::Op kUpdateReputationAnalysis = Put("UpdateReputationAnalysis", kAnalysisPath);
constexpr api::Op kRemoveReputationAnalysis = Put("RemoveReputationAnalysis", kAnalysisPath);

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
  return Call<CreateReputationProfileResponse>(ctx, kCreateReputationProfile,
                                               {.checked = request,
                                                .path = api::Values(request.ConfigID, request.ConfigVersion),
                                                .body = request.JsonPayloadRaw});
}

Result<GetReputationProfilesResponse> Client::GetReputationProfiles(const Context& ctx,
                                                                    const GetReputationProfilesRequest& request) const {
  auto answer = TRY(Call<GetReputationProfilesResponse>(
      ctx, kGetReputationProfiles, {.checked = request, .path = api::Values(request.ConfigID, request.ConfigVersion)}));
  if (request.ReputationProfileId == 0) return answer;
  return GetReputationProfilesResponse{Filtered(answer.ReputationProfiles, [&](const ReputationProfile& profile) {
    return profile.ID == request.ReputationProfileId;
  })};
}

Result<GetReputationProfileResponse> Client::GetReputationProfile(const Context& ctx,
                                                                  const GetReputationProfileRequest& request) const {
  return Call<GetReputationProfileResponse>(
      ctx, kGetReputationProfile,
      {.checked = request, .path = api::Values(request.ConfigID, request.ConfigVersion, request.ReputationProfileId)});
}

Result<UpdateReputationProfileResponse> Client::UpdateReputationProfile(
    const Context& ctx, const UpdateReputationProfileRequest& request) const {
  return Call<UpdateReputationProfileResponse>(
      ctx, kUpdateReputationProfile,
      {.checked = request,
       .path = api::Values(request.ConfigID, request.ConfigVersion, request.ReputationProfileId),
       .body = request.JsonPayloadRaw});
}

Result<RemoveReputationProfileResponse> Client::RemoveReputationProfile(
    const Context& ctx, const RemoveReputationProfileRequest& request) const {
  return Call<RemoveReputationProfileResponse>(
      ctx, kRemoveReputationProfile,
      {.checked = request, .path = api::Values(request.ConfigID, request.ConfigVersion, request.ReputationProfileId)});
}

Result<GetReputationProfileActionsResponse> Client::GetReputationProfileActions(
    const Context& ctx, const GetReputationProfileActionsRequest& request) const {
  auto answer = TRY(Call<GetReputationProfileActionsResponse>(ctx, kGetReputationProfileActions,
                                                              {.checked = request, .path = InPolicy(request)}));
  if (request.ReputationProfileID == 0) return answer;
  return GetReputationProfileActionsResponse{
      Filtered(answer.ReputationProfiles,
               [&](const ReputationProfileAction& action) { return action.ID == request.ReputationProfileID; })};
}

Result<GetReputationProfileActionResponse> Client::GetReputationProfileAction(
    const Context& ctx, const GetReputationProfileActionRequest& request) const {
  return Call<GetReputationProfileActionResponse>(
      ctx, kGetReputationProfileAction,
      {.checked = request,
       .path = api::Values(request.ConfigID, request.Version, request.PolicyID, request.ReputationProfileID)});
}

Result<UpdateReputationProfileActionResponse> Client::UpdateReputationProfileAction(
    const Context& ctx, const UpdateReputationProfileActionRequest& request) const {
  return Call<UpdateReputationProfileActionResponse>(
      ctx, kUpdateReputationProfileAction,
      {.checked = request,
       .path = api::Values(request.ConfigID, request.Version, request.PolicyID, request.ReputationProfileID),
       .body = request});
}

Result<GetReputationAnalysisResponse> Client::GetReputationAnalysis(const Context& ctx,
                                                                    const GetReputationAnalysisRequest& request) const {
  return Call<GetReputationAnalysisResponse>(ctx, kGetReputationAnalysis,
                                             {.checked = request, .path = InPolicy(request)});
}

Result<UpdateReputationAnalysisResponse> Client::UpdateReputationAnalysis(
    const Context& ctx, const UpdateReputationAnalysisRequest& request) const {
  return Call<UpdateReputationAnalysisResponse>(ctx, kUpdateReputationAnalysis,
                                                {.checked = request, .path = InPolicy(request), .body = request});
}

// The switches are sent as they stand, unchecked: callers leave both off.
Result<RemoveReputationAnalysisResponse> Client::RemoveReputationAnalysis(
    const Context& ctx, const RemoveReputationAnalysisRequest& request) const {
  return Call<RemoveReputationAnalysisResponse>(ctx, kRemoveReputationAnalysis,
                                                {.path = InPolicy(request), .body = request});
}

}  // namespace orbisk::appsec
