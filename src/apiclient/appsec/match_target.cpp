#include "apiclient/appsec/match_target.h"

#include "apiclient/appsec/filter.h"

namespace orbisk::appsec {
namespace {

using api::Path;

api::Url TargetsPath(int config_id, int version) {
  return Path("/appsec/v1/configs/{}/versions/{}/match-targets", config_id, version);
}

api::Url TargetPath(int config_id, int version, int target_id) {
  return Path("/appsec/v1/configs/{}/versions/{}/match-targets/{}", config_id, version, target_id);
}

api::Url SequencePath(int config_id, int version) {
  return Path("/appsec/v1/configs/{}/versions/{}/match-targets/sequence", config_id, version);
}

// The caller's JSON as the body. An empty payload is no JSON either, and fails as such.
const RawJson& Payload(const RawJson& payload) {
  static const RawJson kNothing{" "};
  return payload.text.empty() ? kNothing : payload;
}

}  // namespace

Result<GetMatchTargetResponse> Client::GetMatchTarget(const Context& ctx, const GetMatchTargetRequest& request) const {
  return Call<GetMatchTargetResponse>(ctx,
                                      api::Operation("GetMatchTarget")
                                          .Check(request)
                                          .Get(TargetPath(request.ConfigID, request.ConfigVersion, request.TargetID)
                                                   .Query("includeChildObjectName", true)));
}

Result<GetMatchTargetsResponse> Client::GetMatchTargets(const Context& ctx,
                                                        const GetMatchTargetsRequest& request) const {
  auto answer = TRY(Call<GetMatchTargetsResponse>(
      ctx, api::Operation("GetMatchTargets").Check(request).Get(TargetsPath(request.ConfigID, request.ConfigVersion))));
  if (request.TargetID == 0) return answer;
  const auto chosen = [&](const auto& target) { return target.TargetID == request.TargetID; };
  return GetMatchTargetsResponse{{.APITargets = Filtered(std::move(answer.MatchTargets.APITargets), chosen),
                                  .WebsiteTargets = Filtered(std::move(answer.MatchTargets.WebsiteTargets), chosen)}};
}

Result<CreateMatchTargetResponse> Client::CreateMatchTarget(const Context& ctx,
                                                            const CreateMatchTargetRequest& request) const {
  return Call<CreateMatchTargetResponse>(ctx, api::Operation("CreateMatchTarget")
                                                  .Check(request)
                                                  .Post(TargetsPath(request.ConfigID, request.ConfigVersion))
                                                  .Header("Content-Type", "application/json")
                                                  .Body(Payload(request.JsonPayloadRaw))
                                                  .Accept({200, 201}));
}

Result<UpdateMatchTargetResponse> Client::UpdateMatchTarget(const Context& ctx,
                                                            const UpdateMatchTargetRequest& request) const {
  return Call<UpdateMatchTargetResponse>(ctx,
                                         api::Operation("UpdateMatchTarget")
                                             .Check(request)
                                             .Put(TargetPath(request.ConfigID, request.ConfigVersion, request.TargetID))
                                             .Header("Content-Type", "application/json")
                                             .Body(Payload(request.JsonPayloadRaw))
                                             .Accept({200, 201}));
}

// The answer is not read.
Result<RemoveMatchTargetResponse> Client::RemoveMatchTarget(const Context& ctx,
                                                            const RemoveMatchTargetRequest& request) const {
  TRY(Call(ctx, api::Operation("RemoveMatchTarget")
                    .Check(request)
                    .Delete(TargetPath(request.ConfigID, request.ConfigVersion, request.TargetID))
                    .Accept({200, 204})));
  return RemoveMatchTargetResponse();
}

Result<GetMatchTargetSequenceResponse> Client::GetMatchTargetSequence(
    const Context& ctx, const GetMatchTargetSequenceRequest& request) const {
  return Call<GetMatchTargetSequenceResponse>(
      ctx, api::Operation("GetMatchTargetSequence")
               .Check(request)
               .Get(SequencePath(request.ConfigID, request.ConfigVersion).Query("type", request.Type)));
}

Result<UpdateMatchTargetSequenceResponse> Client::UpdateMatchTargetSequence(
    const Context& ctx, const UpdateMatchTargetSequenceRequest& request) const {
  return Call<UpdateMatchTargetSequenceResponse>(ctx, api::Operation("UpdateMatchTargetSequence")
                                                          .Check(request)
                                                          .Put(SequencePath(request.ConfigID, request.ConfigVersion))
                                                          .Body(request)
                                                          .Accept({200, 201}));
}

}  // namespace orbisk::appsec

namespace orbisk::record {

template const Type& TypeOf<appsec::GetMatchTargetsResponse>();

}  // namespace orbisk::record
