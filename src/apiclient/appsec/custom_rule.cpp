#include "apiclient/appsec/custom_rule.h"

#include "apiclient/appsec/client.h"
#include "apiclient/appsec/filter.h"
#include "apiclient/appsec/operation.h"

namespace orbisk::appsec {
namespace {

constexpr std::string_view kRulePath = "/appsec/v1/configs/{}/custom-rules/{}";
constexpr std::string_view kActionsPath = "/appsec/v1/configs/{}/versions/{}/security-policies/{}/custom-rules";

constexpr api::Op kGetCustomRule = Get("GetCustomRule", kRulePath);
constexpr api::Op kGetCustomRules = Get("GetCustomRules", "/appsec/v1/configs/{}/custom-rules");
constexpr api::Op kCreateCustomRule = Post("CreateCustomRule", "/appsec/v1/configs/{}/custom-rules");
constexpr api::Op kUpdateCustomRule = Put("UpdateCustomRule", kRulePath);
constexpr api::Op kRemoveCustomRule = Delete("RemoveCustomRule", kRulePath);
constexpr api::Op kGetCustomRuleAction = Get("GetCustomRuleAction", kActionsPath);
constexpr api::Op kGetCustomRuleActions = Get("GetCustomRuleActions", kActionsPath);
constexpr api::Op kUpdateCustomRuleAction{
    .name = "UpdateCustomRuleAction",
    .method = "PUT",
    .path = "/appsec/v1/configs/{}/versions/{}/security-policies/{}/custom-rules/{}",
    .accept = {200, 201, 204}};

}  // namespace

Result<GetCustomRuleResponse> Client::GetCustomRule(const Context& ctx, const GetCustomRuleRequest& request) const {
  return Call<GetCustomRuleResponse>(ctx, kGetCustomRule,
                                     {.checked = request, .path = api::Values(request.ConfigID, request.ID)});
}

Result<GetCustomRulesResponse> Client::GetCustomRules(const Context& ctx, const GetCustomRulesRequest& request) const {
  auto answer = TRY(
      Call<GetCustomRulesResponse>(ctx, kGetCustomRules, {.checked = request, .path = api::Values(request.ConfigID)}));
  if (request.ID == 0) return answer;
  return GetCustomRulesResponse{
      Filtered(answer.CustomRules, [&](const CustomRuleSummary& rule) { return rule.ID == request.ID; })};
}

Result<CreateCustomRuleResponse> Client::CreateCustomRule(const Context& ctx,
                                                          const CreateCustomRuleRequest& request) const {
  return Call<CreateCustomRuleResponse>(
      ctx, kCreateCustomRule,
      {.checked = request, .path = api::Values(request.ConfigID), .body = request.JsonPayloadRaw});
}

Result<UpdateCustomRuleResponse> Client::UpdateCustomRule(const Context& ctx,
                                                          const UpdateCustomRuleRequest& request) const {
  return Call<UpdateCustomRuleResponse>(
      ctx, kUpdateCustomRule,
      {.checked = request, .path = api::Values(request.ConfigID, request.ID), .body = request.JsonPayloadRaw});
}

// The answer's body is never read.
Result<RemoveCustomRuleResponse> Client::RemoveCustomRule(const Context& ctx,
                                                          const RemoveCustomRuleRequest& request) const {
  TRY(Call(ctx, kRemoveCustomRule, {.checked = request, .path = api::Values(request.ConfigID, request.ID)}));
  return RemoveCustomRuleResponse{};
}

// The list has no entry of its own for one rule: the first that matches is the answer, and none is an empty one.
Result<GetCustomRuleActionResponse> Client::GetCustomRuleAction(const Context& ctx,
                                                                const GetCustomRuleActionRequest& request) const {
  const auto actions = TRY(
      Call<GetCustomRuleActionsResponse>(ctx, kGetCustomRuleAction, {.checked = request, .path = InPolicy(request)}));
  for (const GetCustomRuleActionResponse& action : actions) {
    if (action.RuleID == request.RuleID) return action;
  }
  return GetCustomRuleActionResponse{};
}

Result<GetCustomRuleActionsResponse> Client::GetCustomRuleActions(const Context& ctx,
                                                                  const GetCustomRuleActionsRequest& request) const {
  auto actions = TRY(
      Call<GetCustomRuleActionsResponse>(ctx, kGetCustomRuleActions, {.checked = request, .path = InPolicy(request)}));
  if (request.RuleID == 0) return actions;
  return GetCustomRuleActionsResponse{Filtered<GetCustomRuleActionResponse>(
      std::move(actions), [&](const GetCustomRuleActionResponse& action) { return action.RuleID == request.RuleID; })};
}

Result<UpdateCustomRuleActionResponse> Client::UpdateCustomRuleAction(
    const Context& ctx, const UpdateCustomRuleActionRequest& request) const {
  return Call<UpdateCustomRuleActionResponse>(
      ctx, kUpdateCustomRuleAction,
      {.checked = request,
       .path = api::Values(request.ConfigID, request.Version, request.PolicyID, request.RuleID),
       .body = request});
}

}  // namespace orbisk::appsec
