#include "apiclient/appsec/match_target.h"

#include "apiclient/appsec/client.h"
#include "apiclient/appsec/filter.h"
#include "apiclient/appsec/operation.h"

namespace orbisk::appsec {
namespace {

constexpr std::string_view kTargetsPath = "/appsec/v1/configs/{}/versions/{}/match-targets";
constexpr std::string_view kTargetPath = "/appsec/v1/configs/{}/versions/{}/match-targets/{}";
constexpr std::string_view kSequencePath = "/appsec/v1/configs/{}/versions/{}/match-targets/sequence";

// The caller's JSON as the body. An empty payload is no JSON either, and fails as such.
const RawJson& Payload(const RawJson& payload) {
  static const RawJson kNothing{" "};
  return payload.text.empty() ? kNothing : payload;
}

constexpr api::Op kGetMatchTarget = Get("GetMatchTarget", kTargetPath, "includeChildObjectName=true");
constexpr api::Op kGetMatchTargets = Get("GetMatchTargets", kTargetsPath);
constexpr api::Op kCreateMatchTarget = InJson(Post("CreateMatchTarget", kTargetsPath));
constexpr api::Op kUpdateMatchTarget = InJson(Put("UpdateMatchTarget", kTargetPath));
constexpr api::Op kRemoveMatchTarget = Delete("RemoveMatchTarget", kTargetPath);
constexpr api::Op kGetMatchTargetSequence = Get("GetMatchTargetSequence", kSequencePath);
constexpr api::Op kUpdateMatchTargetSequence = Put("UpdateMatchTargetSequence", kSequencePath);

}  // namespace

Result<GetMatchTargetResponse> Client::GetMatchTarget(const Context& ctx, const GetMatchTargetRequest& request) const {
  return Call<GetMatchTargetResponse>(
      ctx, kGetMatchTarget,
      {.checked = request, .path = api::Values(request.ConfigID, request.ConfigVersion, request.TargetID)});
}

Result<GetMatchTargetsResponse> Client::GetMatchTargets(const Context& ctx,
                                                        const GetMatchTargetsRequest& request) const {
  auto answer = TRY(Call<GetMatchTargetsResponse>(
      ctx, kGetMatchTargets, {.checked = request, .path = api::Values(request.ConfigID, request.ConfigVersion)}));
  if (request.TargetID == 0) return answer;
  const auto chosen = [&](const auto& target) { return target.TargetID == request.TargetID; };
  return GetMatchTargetsResponse{{.APITargets = Filtered(std::move(answer.MatchTargets.APITargets), chosen),
                                  .WebsiteTargets = Filtered(std::move(answer.MatchTargets.WebsiteTargets), chosen)}};
}

Result<CreateMatchTargetResponse> Client::CreateMatchTarget(const Context& ctx,
                                                            const CreateMatchTargetRequest& request) const {
  return Call<CreateMatchTargetResponse>(ctx, kCreateMatchTarget,
                                         {.checked = request,
                                          .path = api::Values(request.ConfigID, request.ConfigVersion),
                                          .body = Payload(request.JsonPayloadRaw)});
}

Result<UpdateMatchTargetResponse> Client::UpdateMatchTarget(const Context& ctx,
                                                            const UpdateMatchTargetRequest& request) const {
  return Call<UpdateMatchTargetResponse>(
      ctx, kUpdateMatchTarget,
      {.checked = request,
       .path = api::Values(request.ConfigID, request.ConfigVersion, request.TargetID),
       .body = Payload(request.JsonPayloadRaw)});
}

// The answer is not read.
Result<RemoveMatchTargetResponse> Client::RemoveMatchTarget(const Context& ctx,
                                                            const RemoveMatchTargetRequest& request) const {
  TRY(Call(ctx, kRemoveMatchTarget,
           {.checked = request, .path = api::Values(request.ConfigID, request.ConfigVersion, request.TargetID)}));
  return RemoveMatchTargetResponse();
}

Result<GetMatchTargetSequenceResponse> Client::GetMatchTargetSequence(
    const Context& ctx, const GetMatchTargetSequenceRequest& request) const {
  return Call<GetMatchTargetSequenceResponse>(ctx, kGetMatchTargetSequence,
                                              {.checked = request,
                                               .path = api::Values(request.ConfigID, request.ConfigVersion),
                                               .query = {{"type", request.Type}}});
}

Result<UpdateMatchTargetSequenceResponse> Client::UpdateMatchTargetSequence(
    const Context& ctx, const UpdateMatchTargetSequenceRequest& request) const {
  return Call<UpdateMatchTargetSequenceResponse>(
      ctx, kUpdateMatchTargetSequence,
      {.checked = request, .path = api::Values(request.ConfigID, request.ConfigVersion), .body = request});
}

}  // namespace orbisk::appsec

namespace orbisk::record {

template const Type& TypeOf<appsec::GetMatchTargetsResponse>();

}  // namespace orbisk::record
