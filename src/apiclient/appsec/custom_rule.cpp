#include "apiclient/appsec/custom_rule.h"

#include "apiclient/appsec/client.h"
#include "apiclient/appsec/filter.h"

namespace orbisk::appsec {

using api::Operation;
namespace {

using api::Path;

api::Url RulePath(int64_t config_id, int64_t id) {
  return Path("/appsec/v1/configs/{}/custom-rules/{}", config_id, id);
}

api::Url ActionsPath(int64_t config_id, int version, const std::string& policy_id) {
  return Path("/appsec/v1/configs/{}/versions/{}/security-policies/{}/custom-rules", config_id, version, policy_id);
}

}  // namespace

Result<GetCustomRuleResponse> Client::GetCustomRule(const Context& ctx, const GetCustomRuleRequest& request) const {
  return Call<GetCustomRuleResponse>(
      ctx, Operation("GetCustomRule").Check(request).Get(RulePath(request.ConfigID, request.ID)));
}

Result<GetCustomRulesResponse> Client::GetCustomRules(const Context& ctx, const GetCustomRulesRequest& request) const {
  auto answer = TRY(Call<GetCustomRulesResponse>(
      ctx,
      Operation("GetCustomRules").Check(request).Get(Path("/appsec/v1/configs/{}/custom-rules", request.ConfigID))));
  if (request.ID == 0) return answer;
  return GetCustomRulesResponse{
      Filtered(answer.CustomRules, [&](const CustomRuleSummary& rule) { return rule.ID == request.ID; })};
}

Result<CreateCustomRuleResponse> Client::CreateCustomRule(const Context& ctx,
                                                          const CreateCustomRuleRequest& request) const {
  return Call<CreateCustomRuleResponse>(ctx, Operation("CreateCustomRule")
                                                 .Check(request)
                                                 .Post(Path("/appsec/v1/configs/{}/custom-rules", request.ConfigID))
                                                 .Body(request.JsonPayloadRaw)
                                                 .Accept({200, 201}));
}

Result<UpdateCustomRuleResponse> Client::UpdateCustomRule(const Context& ctx,
                                                          const UpdateCustomRuleRequest& request) const {
  return Call<UpdateCustomRuleResponse>(ctx, Operation("UpdateCustomRule")
                                                 .Check(request)
                                                 .Put(RulePath(request.ConfigID, request.ID))
                                                 .Body(request.JsonPayloadRaw)
                                                 .Accept({200, 201}));
}

// The answer's body is never read.
Result<RemoveCustomRuleResponse> Client::RemoveCustomRule(const Context& ctx,
                                                          const RemoveCustomRuleRequest& request) const {
  TRY(Call(
      ctx,
      Operation("RemoveCustomRule").Check(request).Delete(RulePath(request.ConfigID, request.ID)).Accept({200, 204})));
  return RemoveCustomRuleResponse{};
}

// The list has no entry of its own for one rule: the first that matches is the answer, and none is an empty one.
Result<GetCustomRuleActionResponse> Client::GetCustomRuleAction(const Context& ctx,
                                                                const GetCustomRuleActionRequest& request) const {
  const auto actions = TRY(Call<GetCustomRuleActionsResponse>(
      ctx, Operation("GetCustomRuleAction")
               .Check(request)
               .Get(ActionsPath(request.ConfigID, request.Version, request.PolicyID))));
  for (const GetCustomRuleActionResponse& action : actions) {
    if (action.RuleID == request.RuleID) return action;
  }
  return GetCustomRuleActionResponse{};
}

Result<GetCustomRuleActionsResponse> Client::GetCustomRuleActions(const Context& ctx,
                                                                  const GetCustomRuleActionsRequest& request) const {
  auto actions = TRY(Call<GetCustomRuleActionsResponse>(
      ctx, Operation("GetCustomRuleActions")
               .Check(request)
               .Get(ActionsPath(request.ConfigID, request.Version, request.PolicyID))));
  if (request.RuleID == 0) return actions;
  return GetCustomRuleActionsResponse{Filtered<GetCustomRuleActionResponse>(
      std::move(actions), [&](const GetCustomRuleActionResponse& action) { return action.RuleID == request.RuleID; })};
}

Result<UpdateCustomRuleActionResponse> Client::UpdateCustomRuleAction(
    const Context& ctx, const UpdateCustomRuleActionRequest& request) const {
  return Call<UpdateCustomRuleActionResponse>(
      ctx, Operation("UpdateCustomRuleAction")
               .Check(request)
               .Put(Path("/appsec/v1/configs/{}/versions/{}/security-policies/{}/custom-rules/{}", request.ConfigID,
                         request.Version, request.PolicyID, request.RuleID))
               .Body(request)
               .Accept({200, 201, 204}));
}

}  // namespace orbisk::appsec
