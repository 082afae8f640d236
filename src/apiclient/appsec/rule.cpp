#include "apiclient/appsec/rule.h"

#include "apiclient/appsec/client.h"
#include "apiclient/appsec/filter.h"

namespace orbisk::appsec {

using api::Operation;
using api::Path;

Result<GetRuleResponse> Client::GetRule(const Context& ctx, const GetRuleRequest& request) const {
  return Call<GetRuleResponse>(ctx, Operation("GetRule").Check(request).Get(
                                        Path("/appsec/v1/configs/{}/versions/{}/security-policies/{}/rules/{}",
                                             request.ConfigID, request.Version, request.PolicyID, request.RuleID)
                                            .Query("includeConditionException", "true")));
}

Result<GetRulesResponse> Client::GetRules(const Context& ctx, const GetRulesRequest& request) const {
  auto answer =
      TRY(Call<GetRulesResponse>(ctx, Operation("GetRules")
                                          .Check(request)
                                          .Get(Path("/appsec/v1/configs/{}/versions/{}/security-policies/{}/rules",
                                                    request.ConfigID, request.Version, request.PolicyID)
                                                   .Query("includeConditionException", "true"))));
  if (request.RuleID == 0) return answer;
  return GetRulesResponse{Filtered(answer.Rules, [&](const RuleAction& rule) { return rule.ID == request.RuleID; })};
}

Result<UpdateRuleResponse> Client::UpdateRule(const Context& ctx, const UpdateRuleRequest& request) const {
  return Call<UpdateRuleResponse>(
      ctx, Operation("UpdateRule")
               .Check(request)
               .Put(Path("/appsec/v1/configs/{}/versions/{}/security-policies/{}/rules/{}/action-condition-exception",
                         request.ConfigID, request.Version, request.PolicyID, request.RuleID))
               .Body(request)
               .Accept({200, 201}));
}

Result<UpdateConditionExceptionResponse> Client::UpdateRuleConditionException(
    const Context& ctx, const UpdateConditionExceptionRequest& request) const {
  return Call<UpdateConditionExceptionResponse>(
      ctx, Operation("UpdateRuleConditionException")
               .Check(request)
               .Put(Path("/appsec/v1/configs/{}/versions/{}/security-policies/{}/rules/{}/condition-exception",
                         request.ConfigID, request.Version, request.PolicyID, request.RuleID))
               .Body(request)
               .Accept({200, 201}));
}

Result<GetAttackGroupResponse> Client::GetAttackGroup(const Context& ctx, const GetAttackGroupRequest& request) const {
  return Call<GetAttackGroupResponse>(
      ctx, Operation("GetAttackGroup")
               .Check(request)
               .Get(Path("/appsec/v1/configs/{}/versions/{}/security-policies/{}/attack-groups/{}", request.ConfigID,
                         request.Version, request.PolicyID, request.Group)
                        .Query("includeConditionException", "true")));
}

Result<GetAttackGroupsResponse> Client::GetAttackGroups(const Context& ctx,
                                                        const GetAttackGroupsRequest& request) const {
  auto answer = TRY(Call<GetAttackGroupsResponse>(
      ctx, Operation("GetAttackGroups")
               .Check(request)
               .Get(Path("/appsec/v1/configs/{}/versions/{}/security-policies/{}/attack-groups", request.ConfigID,
                         request.Version, request.PolicyID)
                        .Query("includeConditionException", "true"))));
  if (request.Group.empty()) return answer;
  return GetAttackGroupsResponse{
      Filtered(answer.AttackGroups, [&](const AttackGroupAction& group) { return group.Group == request.Group; })};
}

Result<UpdateAttackGroupResponse> Client::UpdateAttackGroup(const Context& ctx,
                                                            const UpdateAttackGroupRequest& request) const {
  return Call<UpdateAttackGroupResponse>(
      ctx, Operation("UpdateAttackGroup")
               .Check(request)
               .Put(Path(
                   "/appsec/v1/configs/{}/versions/{}/security-policies/{}/attack-groups/{}/action-condition-exception",
                   request.ConfigID, request.Version, request.PolicyID, request.Group))
               .Body(request)
               .Accept({200, 201}));
}

}  // namespace orbisk::appsec
