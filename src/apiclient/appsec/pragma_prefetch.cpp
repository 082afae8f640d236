#include "apiclient/appsec/pragma_prefetch.h"

namespace orbisk::appsec {

using api::Operation;
namespace {

using api::Path;

api::Url PIILearningPath(const ConfigVersion& version) {
  return Path("/appsec/v1/configs/{}/versions/{}/advanced-settings/pii-learning", version.ConfigID, version.Version);
}

api::Url PragmaPath(int64_t config_id, int version, const std::string& policy_id) {
  if (policy_id.empty()) {
    return Path("/appsec/v1/configs/{}/versions/{}/advanced-settings/pragma-header", config_id, version);
  }
  return Path("/appsec/v1/configs/{}/versions/{}/security-policies/{}/advanced-settings/pragma-header", config_id,
              version, policy_id);
}

api::Url PrefetchPath(int64_t config_id, int version) {
  return Path("/appsec/v1/configs/{}/versions/{}/advanced-settings/prefetch", config_id, version);
}

// The PII-learning operations put their own sentinels before a failure that came before any answer, and keep only the
// text of its cause.
api::Operation PIILearning(std::string_view name) {
  return api::Operation(name).BuildFailsAs(ErrHTTPRequestBuild.Text()).SendFailsAs(ErrAPICallFailed.Text());
}

Result<AdvancedSettingsPIILearningResponse> UnderSentinel(Result<AdvancedSettingsPIILearningResponse> result) {
  if (result.ok() || result.error().Is(ErrStructValidation) || result.error().As<Problem>()) return result;
  const std::string& text = result.error().Text();
  const Sentinel& sentinel = text.starts_with(ErrHTTPRequestBuild.Text()) ? ErrHTTPRequestBuild : ErrAPICallFailed;
  return Error(text, {Error(sentinel)});
}

}  // namespace

Result<AdvancedSettingsPIILearningResponse> Client::GetAdvancedSettingsPIILearning(
    const Context& ctx, const GetAdvancedSettingsPIILearningRequest& request) const {
  return UnderSentinel(
      Call<AdvancedSettingsPIILearningResponse>(ctx, PIILearning("GetAdvancedSettingsPIILearning")
                                                         .Check(request, api::Findings::kListed)
                                                         .Get(PIILearningPath(request.ConfigVersion))));
}

Result<AdvancedSettingsPIILearningResponse> Client::UpdateAdvancedSettingsPIILearning(
    const Context& ctx, const UpdateAdvancedSettingsPIILearningRequest& request) const {
  const AdvancedSettingsPIILearningResponse body{request.EnablePIILearning};
  return UnderSentinel(Call<AdvancedSettingsPIILearningResponse>(ctx, PIILearning("UpdateAdvancedSettingsPIILearning")
                                                                          .Check(request, api::Findings::kListed)
                                                                          .Put(PIILearningPath(request.ConfigVersion))
                                                                          .Body(body)
                                                                          .Accept({200, 201})));
}

Result<GetAdvancedSettingsPragmaResponse> Client::GetAdvancedSettingsPragma(
    const Context& ctx, const GetAdvancedSettingsPragmaRequest& request) const {
  return Call<GetAdvancedSettingsPragmaResponse>(
      ctx, Operation("GetAdvancedSettingsPragma")
               .Check(request)
               .Get(PragmaPath(request.ConfigID, request.Version, request.PolicyID)));
}

Result<UpdateAdvancedSettingsPragmaResponse> Client::UpdateAdvancedSettingsPragma(
    const Context& ctx, const UpdateAdvancedSettingsPragmaRequest& request) const {
  return Call<UpdateAdvancedSettingsPragmaResponse>(
      ctx, Operation("UpdateAdvancedSettingsPragma")
               .Check(request)
               .Put(PragmaPath(request.ConfigID, request.Version, request.PolicyID))
               .Body(request.JsonPayloadRaw)
               .Accept({200, 201}));
}

Result<GetAdvancedSettingsPrefetchResponse> Client::GetAdvancedSettingsPrefetch(
    const Context& ctx, const GetAdvancedSettingsPrefetchRequest& request) const {
  return Call<GetAdvancedSettingsPrefetchResponse>(
      ctx,
      Operation("GetAdvancedSettingsPrefetch").Check(request).Get(PrefetchPath(request.ConfigID, request.Version)));
}

Result<UpdateAdvancedSettingsPrefetchResponse> Client::UpdateAdvancedSettingsPrefetch(
    const Context& ctx, const UpdateAdvancedSettingsPrefetchRequest& request) const {
  return Call<UpdateAdvancedSettingsPrefetchResponse>(ctx, Operation("UpdateAdvancedSettingsPrefetch")
                                                               .Check(request)
                                                               .Put(PrefetchPath(request.ConfigID, request.Version))
                                                               .Body(request)
                                                               .Accept({200, 201}));
}

}  // namespace orbisk::appsec
