#include "apiclient/appsec/rule.h"

#include "apiclient/appsec/client.h"
#include "apiclient/appsec/filter.h"
#include "apiclient/appsec/operation.h"

namespace orbisk::appsec {
namespace {

constexpr std::string_view kRules = "/appsec/v1/configs/{}/versions/{}/security-policies/{}/rules";
constexpr std::string_view kRule = "/appsec/v1/configs/{}/versions/{}/security-policies/{}/rules/{}";
constexpr std::string_view kGroups = "/appsec/v1/configs/{}/versions/{}/security-policies/{}/attack-groups";
constexpr std::string_view kGroup = "/appsec/v1/configs/{}/versions/{}/security-policies/{}/attack-groups/{}";

constexpr api::Op kGetRule = Get("GetRule", kRule, kWithExceptions);
constexpr api::Op kGetRules = Get("GetRules", kRules, kWithExceptions);
constexpr api::Op kUpdateRule =
    Put("UpdateRule", "/appsec/v1/configs/{}/versions/{}/security-policies/{}/rules/{}/action-condition-exception");
constexpr api::Op kUpdateRuleConditionException =
    Put("UpdateRuleConditionException",
        "/appsec/v1/configs/{}/versions/{}/security-policies/{}/rules/{}/condition-exception");
constexpr api::Op kGetAttackGroup = Get("GetAttackGroup", kGroup, kWithExceptions);
constexpr api::Op kGetAttackGroups = Get("GetAttackGroups", kGroups, kWithExceptions);
constexpr api::Op kUpdateAttackGroup =
    Put("UpdateAttackGroup",
        "/appsec/v1/configs/{}/versions/{}/security-policies/{}/attack-groups/{}/action-condition-exception");

}  // namespace

Result<GetRuleResponse> Client::GetRule(const Context& ctx, const GetRuleRequest& request) const {
  return Call<GetRuleResponse>(
      ctx, kGetRule,
      {.checked = request, .path = api::Values(request.ConfigID, request.Version, request.PolicyID, request.RuleID)});
}

Result<GetRulesResponse> Client::GetRules(const Context& ctx, const GetRulesRequest& request) const {
  auto answer = TRY(Call<GetRulesResponse>(ctx, kGetRules, {.checked = request, .path = InPolicy(request)}));
  if (request.RuleID == 0) return answer;
  return GetRulesResponse{Filtered(answer.Rules, [&](const RuleAction& rule) { return rule.ID == request.RuleID; })};
}

Result<UpdateRuleResponse> Client::UpdateRule(const Context& ctx, const UpdateRuleRequest& request) const {
  return Call<UpdateRuleResponse>(
      ctx, kUpdateRule,
      {.checked = request,
       .path = api::Values(request.ConfigID, request.Version, request.PolicyID, request.RuleID),
       .body = request});
}

Result<UpdateConditionExceptionResponse> Client::UpdateRuleConditionException(
    const Context& ctx, const UpdateConditionExceptionRequest& request) const {
  return Call<UpdateConditionExceptionResponse>(
      ctx, kUpdateRuleConditionException,
      {.checked = request,
       .path = api::Values(request.ConfigID, request.Version, request.PolicyID, request.RuleID),
       .body = request});
}

Result<GetAttackGroupResponse> Client::GetAttackGroup(const Context& ctx, const GetAttackGroupRequest& request) const {
  return Call<GetAttackGroupResponse>(
      ctx, kGetAttackGroup,
      {.checked = request, .path = api::Values(request.ConfigID, request.Version, request.PolicyID, request.Group)});
}

Result<GetAttackGroupsResponse> Client::GetAttackGroups(const Context& ctx,
                                                        const GetAttackGroupsRequest& request) const {
  auto answer =
      TRY(Call<GetAttackGroupsResponse>(ctx, kGetAttackGroups, {.checked = request, .path = InPolicy(request)}));
  if (request.Group.empty()) return answer;
  return GetAttackGroupsResponse{
      Filtered(answer.AttackGroups, [&](const AttackGroupAction& group) { return group.Group == request.Group; })};
}

Result<UpdateAttackGroupResponse> Client::UpdateAttackGroup(const Context& ctx,
                                                            const UpdateAttackGroupRequest& request) const {
  return Call<UpdateAttackGroupResponse>(
      ctx, kUpdateAttackGroup,
      {.checked = request,
       .path = api::Values(request.ConfigID, request.Version, request.PolicyID, request.Group),
       .body = request});
}

}  // namespace orbisk::appsec
