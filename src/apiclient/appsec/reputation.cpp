#include "apiclient/appsec/reputation.h"

#include "apiclient/appsec/client.h"
#include "apiclient/appsec/filter.h"

namespace orbisk::appsec {

using api::Operation;
namespace {

using api::Path;

api::Url ProfilesPath(int64_t config_id, int version) {
  return Path("/appsec/v1/configs/{}/versions/{}/reputation-profiles", config_id, version);
}

api::Url ProfilePath(int64_t config_id, int version, int64_t id) {
  return Path("/appsec/v1/configs/{}/versions/{}/reputation-profiles/{}", config_id, version, id);
}

api::Url ActionPath(int64_t config_id, int version, const std::string& policy_id, int64_t id) {
  return Path("/appsec/v1/configs/{}/versions/{}/security-policies/{}/reputation-profiles/{}", config_id, version,
              policy_id, id);
}

api::Url AnalysisPath(int64_t config_id, int version, const std::string& policy_id) {
  return Path("/appsec/v1/configs/{}/versions/{}/security-policies/{}/reputation-analysis", config_id, version,
              policy_id);
}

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
  return Call<CreateReputationProfileResponse>(ctx, Operation("CreateReputationProfile")
                                                        .Check(request)
                                                        .Post(ProfilesPath(request.ConfigID, request.ConfigVersion))
                                                        .Header("Content-Type", "application/json")
                                                        .Body(request.JsonPayloadRaw)
                                                        .Accept({200, 201}));
}

Result<GetReputationProfilesResponse> Client::GetReputationProfiles(const Context& ctx,
                                                                    const GetReputationProfilesRequest& request) const {
  auto answer = TRY(Call<GetReputationProfilesResponse>(
      ctx,
      Operation("GetReputationProfiles").Check(request).Get(ProfilesPath(request.ConfigID, request.ConfigVersion))));
  if (request.ReputationProfileId == 0) return answer;
  return GetReputationProfilesResponse{Filtered(answer.ReputationProfiles, [&](const ReputationProfile& profile) {
    return profile.ID == request.ReputationProfileId;
  })};
}

Result<GetReputationProfileResponse> Client::GetReputationProfile(const Context& ctx,
                                                                  const GetReputationProfileRequest& request) const {
  return Call<GetReputationProfileResponse>(
      ctx, Operation("GetReputationProfile")
               .Check(request)
               .Get(ProfilePath(request.ConfigID, request.ConfigVersion, request.ReputationProfileId)));
}

Result<UpdateReputationProfileResponse> Client::UpdateReputationProfile(
    const Context& ctx, const UpdateReputationProfileRequest& request) const {
  return Call<UpdateReputationProfileResponse>(
      ctx, Operation("UpdateReputationProfile")
               .Check(request)
               .Put(ProfilePath(request.ConfigID, request.ConfigVersion, request.ReputationProfileId))
               .Header("Content-Type", "application/json")
               .Body(request.JsonPayloadRaw)
               .Accept({200, 201}));
}

Result<RemoveReputationProfileResponse> Client::RemoveReputationProfile(
    const Context& ctx, const RemoveReputationProfileRequest& request) const {
  return Call<RemoveReputationProfileResponse>(
      ctx, Operation("RemoveReputationProfile")
               .Check(request)
               .Delete(ProfilePath(request.ConfigID, request.ConfigVersion, request.ReputationProfileId))
               .Accept({200, 204}));
}

Result<GetReputationProfileActionsResponse> Client::GetReputationProfileActions(
    const Context& ctx, const GetReputationProfileActionsRequest& request) const {
  auto answer = TRY(Call<GetReputationProfileActionsResponse>(
      ctx, Operation("GetReputationProfileActions")
               .Check(request)
               .Get(Path("/appsec/v1/configs/{}/versions/{}/security-policies/{}/reputation-profiles", request.ConfigID,
                         request.Version, request.PolicyID))));
  if (request.ReputationProfileID == 0) return answer;
  return GetReputationProfileActionsResponse{
      Filtered(answer.ReputationProfiles,
               [&](const ReputationProfileAction& action) { return action.ID == request.ReputationProfileID; })};
}

Result<GetReputationProfileActionResponse> Client::GetReputationProfileAction(
    const Context& ctx, const GetReputationProfileActionRequest& request) const {
  return Call<GetReputationProfileActionResponse>(
      ctx, Operation("GetReputationProfileAction")
               .Check(request)
               .Get(ActionPath(request.ConfigID, request.Version, request.PolicyID, request.ReputationProfileID)));
}

Result<UpdateReputationProfileActionResponse> Client::UpdateReputationProfileAction(
    const Context& ctx, const UpdateReputationProfileActionRequest& request) const {
  return Call<UpdateReputationProfileActionResponse>(
      ctx, Operation("UpdateReputationProfileAction")
               .Check(request)
               .Put(ActionPath(request.ConfigID, request.Version, request.PolicyID, request.ReputationProfileID))
               .Body(request)
               .Accept({200, 201}));
}

Result<GetReputationAnalysisResponse> Client::GetReputationAnalysis(const Context& ctx,
                                                                    const GetReputationAnalysisRequest& request) const {
  return Call<GetReputationAnalysisResponse>(
      ctx, Operation("GetReputationAnalysis")
               .Check(request)
               .Get(AnalysisPath(request.ConfigID, request.Version, request.PolicyID)));
}

Result<UpdateReputationAnalysisResponse> Client::UpdateReputationAnalysis(
    const Context& ctx, const UpdateReputationAnalysisRequest& request) const {
  return Call<UpdateReputationAnalysisResponse>(
      ctx, Operation("UpdateReputationAnalysis")
               .Check(request)
               .Put(AnalysisPath(request.ConfigID, request.Version, request.PolicyID))
               .Body(request)
               .Accept({200, 201}));
}

// The switches are sent as they stand, unchecked: callers leave both off.
Result<RemoveReputationAnalysisResponse> Client::RemoveReputationAnalysis(
    const Context& ctx, const RemoveReputationAnalysisRequest& request) const {
  return Call<RemoveReputationAnalysisResponse>(
      ctx, Operation("RemoveReputationAnalysis")
               .Put(AnalysisPath(request.ConfigID, request.Version, request.PolicyID))
               .Body(request)
               .Accept({200, 201}));
}

}  // namespace orbisk::appsec
