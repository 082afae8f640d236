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
template <class Request>
std::optional<record::Ref> Payload(const Request& request) {
  static const RawJson kNothing{" "};
  return request.JsonPayloadRaw.text.empty() ? kNothing : request.JsonPayloadRaw;
}

// The configuration version and the match target of a path ".../match-targets/{}".
template <class Request>
std::vector<std::string> InTarget(const Request& request) {
  return api::Values(request.ConfigID, request.ConfigVersion, request.TargetID);
}

// The query that names the type.
template <class Request>
std::vector<std::pair<std::string, std::string>> ByType(const Request& request) {
  return {{"type", request.Type}};
}

constexpr api::Operation<GetMatchTargetRequest, GetMatchTargetResponse> kGetMatchTarget{
    .op = Get("GetMatchTarget", kTargetPath, "includeChildObjectName=true"), .path = InTarget};
constexpr api::Operation<GetMatchTargetsRequest, GetMatchTargetsResponse> kGetMatchTargets{
    .op = Get("GetMatchTargets", kTargetsPath), .path = InConfigVersion};
constexpr api::Operation<CreateMatchTargetRequest, CreateMatchTargetResponse> kCreateMatchTarget{
    .op = InJson(Post("CreateMatchTarget", kTargetsPath)), .path = InConfigVersion, .body = Payload};
constexpr api::Operation<UpdateMatchTargetRequest, UpdateMatchTargetResponse> kUpdateMatchTarget{
    .op = InJson(Put("UpdateMatchTarget", kTargetPath)), .path = InTarget, .body = Payload};
constexpr api::Operation<RemoveMatchTargetRequest, RemoveMatchTargetResponse> kRemoveMatchTarget{
    .op = Delete("RemoveMatchTarget", kTargetPath), .path = InTarget};
constexpr api::Operation<GetMatchTargetSequenceRequest, GetMatchTargetSequenceResponse> kGetMatchTargetSequence{
    .op = Get("GetMatchTargetSequence", kSequencePath), .path = InConfigVersion, .query = ByType};
constexpr api::Operation<UpdateMatchTargetSequenceRequest, UpdateMatchTargetSequenceResponse>
    kUpdateMatchTargetSequence{
        .op = Put("UpdateMatchTargetSequence", kSequencePath), .path = InConfigVersion, .body = api::Itself};

}  // namespace

Result<GetMatchTargetResponse> Client::GetMatchTarget(const Context& ctx, const GetMatchTargetRequest& request) const {
  return Call(ctx, kGetMatchTarget, request);
}

Result<GetMatchTargetsResponse> Client::GetMatchTargets(const Context& ctx,
                                                        const GetMatchTargetsRequest& request) const {
  auto answer = TRY(Call(ctx, kGetMatchTargets, request));
  if (request.TargetID == 0) return answer;
  const auto chosen = [&](const auto& target) { return target.TargetID == request.TargetID; };
  return GetMatchTargetsResponse{{.APITargets = Filtered(std::move(answer.MatchTargets.APITargets), chosen),
                                  .WebsiteTargets = Filtered(std::move(answer.MatchTargets.WebsiteTargets), chosen)}};
}

Result<CreateMatchTargetResponse> Client::CreateMatchTarget(const Context& ctx,
                                                            const CreateMatchTargetRequest& request) const {
  return Call(ctx, kCreateMatchTarget, request);
}

Result<UpdateMatchTargetResponse> Client::UpdateMatchTarget(const Context& ctx,
                                                            const UpdateMatchTargetRequest& request) const {
  return Call(ctx, kUpdateMatchTarget, request);
}

// The answer is not read.
Result<RemoveMatchTargetResponse> Client::RemoveMatchTarget(const Context& ctx,
                                                            const GetMatchTargetRequest& request) const {
  TRY(Call(ctx, kRemoveMatchTarget.op, kRemoveMatchTarget.Of(request)));
  return RemoveMatchTargetResponse();
}

Result<GetMatchTargetSequenceResponse> Client::GetMatchTargetSequence(
    const Context& ctx, const GetMatchTargetSequenceRequest& request) const {
  return Call(ctx, kGetMatchTargetSequence, request);
}

Result<UpdateMatchTargetSequenceResponse> Client::UpdateMatchTargetSequence(
    const Context& ctx, const UpdateMatchTargetSequenceRequest& request) const {
  return Call(ctx, kUpdateMatchTargetSequence, request);
}

}  // namespace orbisk::appsec

namespace orbisk::record {

template const Type& TypeOf<appsec::GetMatchTargetsResponse>();

}  // namespace orbisk::record
