#include "apiclient/appsec/pragma_prefetch.h"

#include "apiclient/appsec/client.h"
#include "apiclient/appsec/operation.h"

namespace orbisk::appsec {
namespace {

// Two placeholders, configuration and version: this setting has no form for a single policy.
constexpr std::string_view kPIILearning = "/appsec/v1/configs/{}/versions/{}/advanced-settings/pii-learning";
// Of the configuration version, or of the policy when one is named.
constexpr std::string_view kPragma =
    "/appsec/v1/configs/{}/versions/{}[/security-policies/{}]/advanced-settings/pragma-header";
constexpr std::string_view kPrefetch = "/appsec/v1/configs/{}/versions/{}/advanced-settings/prefetch";

// The PII-learning operations put their own sentinels before a failure that came before any answer, and keep only the
// text of its cause.
constexpr api::Operation<GetAdvancedSettingsPIILearningRequest, AdvancedSettingsPIILearningResponse>
    kGetAdvancedSettingsPIILearning{.op = {.name = "GetAdvancedSettingsPIILearning",
                                           .method = "GET",
                                           .path = kPIILearning,
                                           .findings = api::Findings::kListed,
                                           .build_failure = ErrHTTPRequestBuild.Text(),
                                           .send_failure = ErrAPICallFailed.Text()},
                                    .path = InItsVersion};
// A bare Op rather than an Operation: it names no records and no way to get the path or body, so
// the method that uses it supplies them.
constexpr api::Op kUpdateAdvancedSettingsPIILearning{.name = "UpdateAdvancedSettingsPIILearning",
                                                     .method = "PUT",
                                                     .path = kPIILearning,
                                                     .accept = {200, 201},
                                                     .findings = api::Findings::kListed,
                                                     .build_failure = ErrHTTPRequestBuild.Text(),
                                                     .send_failure = ErrAPICallFailed.Text()};
constexpr api::Operation<GetAdvancedSettingsPragmaRequest, GetAdvancedSettingsPragmaResponse>
    kGetAdvancedSettingsPragma{.op = Get("GetAdvancedSettingsPragma", kPragma), .path = InPolicy};
// The body is the JsonPayloadRaw member, not the request, so the IDs and the PolicyID serve the
// path alone.
constexpr api::Operation<UpdateAdvancedSettingsPragmaRequest, UpdateAdvancedSettingsPragmaResponse>
    kUpdateAdvancedSettingsPragma{.op = Put("UpdateAdvancedSettingsPragma", kPragma),
                                  .path = InPolicy,
                                  .body = api::Member<&UpdateAdvancedSettingsPragmaRequest::JsonPayloadRaw>};
constexpr api::Operation<GetAdvancedSettingsPrefetchRequest, GetAdvancedSettingsPrefetchResponse>
    kGetAdvancedSettingsPrefetch{.op = Get("GetAdvancedSettingsPrefetch", kPrefetch), .path = InVersion};
// The three flags are sent even when false, and Extensions is left out when empty. The IDs have no
// key and stay out of the body.
constexpr api::Operation<UpdateAdvancedSettingsPrefetchRequest, UpdateAdvancedSettingsPrefetchResponse>
    kUpdateAdvancedSettingsPrefetch{
        .op = Put("UpdateAdvancedSettingsPrefetch", kPrefetch), .path = InVersion, .body = api::Itself};

// Gives a failure one of the two sentinels as its cause, so that Is can match it; the earlier
// chain of causes is dropped.
Result<AdvancedSettingsPIILearningResponse> UnderSentinel(Result<AdvancedSettingsPIILearningResponse> result) {
  // A success, a failed check of the request and a refusal by the API pass unchanged, which keeps
  // the Problem and its details within the caller's reach.
  if (result.ok() || result.error().Is(ErrStructValidation) || result.error().As<Problem>()) return result;
  const std::string& text = result.error().Text();
  // Told apart by the start of the text, which the operations' build_failure sets: "HTTP request
  // failure: ..." gets ErrHTTPRequestBuild, and other text falls to ErrAPICallFailed. Changing
  // build_failure in the operations without this test would misfile build failures.
  const Sentinel& sentinel = text.starts_with(ErrHTTPRequestBuild.Text()) ? ErrHTTPRequestBuild : ErrAPICallFailed;
  return Error(text, {Error(sentinel)});
}

}  // namespace

Result<AdvancedSettingsPIILearningResponse> Client::GetAdvancedSettingsPIILearning(
    const Context& ctx, const GetAdvancedSettingsPIILearningRequest& request) const {
  return UnderSentinel(Call(ctx, kGetAdvancedSettingsPIILearning, request));
}

Result<AdvancedSettingsPIILearningResponse> Client::UpdateAdvancedSettingsPIILearning(
    const Context& ctx, const UpdateAdvancedSettingsPIILearningRequest& request) const {
  // Filled by position, so EnablePIILearning must stay the first member of the response record. As
  // a named local, the body outlives the call below.
  const AdvancedSettingsPIILearningResponse body{request.EnablePIILearning};
  // The request is what gets checked, while the smaller record is what gets sent. The response
  // type is spelled out because a bare Op does not name one.
  return UnderSentinel(Call<AdvancedSettingsPIILearningResponse>(
      ctx, kUpdateAdvancedSettingsPIILearning,
      {.checked = request, .path = InVersion(request.ConfigVersion), .body = body}));
}

Result<GetAdvancedSettingsPragmaResponse> Client::GetAdvancedSettingsPragma(
    const Context& ctx, const GetAdvancedSettingsPragmaRequest& request) const {
  return Call(ctx, kGetAdvancedSettingsPragma, request);
}

Result<UpdateAdvancedSettingsPragmaResponse> Client::UpdateAdvancedSettingsPragma(
    const Context& ctx, const UpdateAdvancedSettingsPragmaRequest& request) const {
  return Call(ctx, kUpdateAdvancedSettingsPragma, request);
}

Result<GetAdvancedSettingsPrefetchResponse> Client::GetAdvancedSettingsPrefetch(
    const Context& ctx, const GetAdvancedSettingsPragmaRequest& request) const {
  return Call(ctx, kGetAdvancedSettingsPrefetch, request);
}

Result<UpdateAdvancedSettingsPrefetchResponse> Client::UpdateAdvancedSettingsPrefetch(
    const Context& ctx, const UpdateAdvancedSettingsPrefetchRequest& request) const {
  return Call(ctx, kUpdateAdvancedSettingsPrefetch, request);
}

}  // namespace orbisk::appsec
