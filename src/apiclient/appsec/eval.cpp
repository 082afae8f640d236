#include "apiclient/appsec/eval.h"

#include "apiclient/appsec/client.h"
#include "apiclient/appsec/filter.h"

namespace orbisk::appsec {

using api::Operation;
namespace {

using api::Path;

api::Url ModePath(int64_t config_id, int version, const std::string& policy_id) {
  return Path("/appsec/v1/configs/{}/versions/{}/security-policies/{}/mode", config_id, version, policy_id);
}

api::Url EvalPath(int64_t config_id, int version, const std::string& policy_id) {
  return Path("/appsec/v1/configs/{}/versions/{}/security-policies/{}/eval", config_id, version, policy_id);
}

api::Url PenaltyBoxPath(int64_t config_id, int version, const std::string& policy_id) {
  return Path("/appsec/v1/configs/{}/versions/{}/security-policies/{}/eval-penalty-box", config_id, version, policy_id);
}

}  // namespace

Result<GetEvalResponse> Client::GetEval(const Context& ctx, const GetEvalRequest& request) const {
  return Call<GetEvalResponse>(
      ctx, Operation("GetEval").Check(request).Get(ModePath(request.ConfigID, request.Version, request.PolicyID)));
}

Result<GetEvalsResponse> Client::GetEvals(const Context& ctx, const GetEvalsRequest& request) const {
  return Call<GetEvalsResponse>(
      ctx, Operation("GetEvals").Check(request).Get(ModePath(request.ConfigID, request.Version, request.PolicyID)));
}

Result<UpdateEvalResponse> Client::UpdateEval(const Context& ctx, const UpdateEvalRequest& request) const {
  return Call<UpdateEvalResponse>(ctx, Operation("UpdateEval")
                                           .Check(request)
                                           .Post(EvalPath(request.ConfigID, request.Version, request.PolicyID))
                                           .Body(request)
                                           .Accept({200, 201}));
}

Result<RemoveEvalResponse> Client::RemoveEval(const Context& ctx, const RemoveEvalRequest& request) const {
  return Call<RemoveEvalResponse>(ctx, Operation("RemoveEval")
                                           .Check(request)
                                           .Post(EvalPath(request.ConfigID, request.Version, request.PolicyID))
                                           .Body(request)
                                           .Accept({200, 201}));
}

Result<GetEvalRuleResponse> Client::GetEvalRule(const Context& ctx, const GetEvalRuleRequest& request) const {
  return Call<GetEvalRuleResponse>(
      ctx, Operation("GetEvalRule")
               .Check(request)
               .Get(Path("/appsec/v1/configs/{}/versions/{}/security-policies/{}/eval-rules/{}", request.ConfigID,
                         request.Version, request.PolicyID, request.RuleID)
                        .Query("includeConditionException", "true")));
}

Result<GetEvalRulesResponse> Client::GetEvalRules(const Context& ctx, const GetEvalRulesRequest& request) const {
  auto answer = TRY(
      Call<GetEvalRulesResponse>(ctx, Operation("GetEvalRules")
                                          .Check(request)
                                          .Get(Path("/appsec/v1/configs/{}/versions/{}/security-policies/{}/eval-rules",
                                                    request.ConfigID, request.Version, request.PolicyID)
                                                   .Query("includeConditionException", "true"))));
  if (request.RuleID == 0) return answer;
  return GetEvalRulesResponse{
      Filtered(answer.Rules, [&](const RuleAction& rule) { return rule.ID == request.RuleID; })};
}

Result<UpdateEvalRuleResponse> Client::UpdateEvalRule(const Context& ctx, const UpdateEvalRuleRequest& request) const {
  return Call<UpdateEvalRuleResponse>(
      ctx,
      Operation("UpdateEvalRule")
          .Check(request)
          .Put(Path("/appsec/v1/configs/{}/versions/{}/security-policies/{}/eval-rules/{}/action-condition-exception",
                    request.ConfigID, request.Version, request.PolicyID, request.RuleID))
          .Body(request)
          .Accept({200, 201}));
}

Result<GetAttackGroupResponse> Client::GetEvalGroup(const Context& ctx, const GetAttackGroupRequest& request) const {
  return Call<GetAttackGroupResponse>(
      ctx, Operation("GetEvalGroup")
               .Check(request)
               .Get(Path("/appsec/v1/configs/{}/versions/{}/security-policies/{}/eval-groups/{}", request.ConfigID,
                         request.Version, request.PolicyID, request.Group)
                        .Query("includeConditionException", "true")));
}

Result<GetAttackGroupsResponse> Client::GetEvalGroups(const Context& ctx, const GetAttackGroupsRequest& request) const {
  auto answer = TRY(Call<GetAttackGroupsResponse>(
      ctx, Operation("GetEvalGroups")
               .Check(request)
               .Get(Path("/appsec/v1/configs/{}/versions/{}/security-policies/{}/eval-groups", request.ConfigID,
                         request.Version, request.PolicyID)
                        .Query("includeConditionException", "true"))));
  if (request.Group.empty()) return answer;
  return GetAttackGroupsResponse{
      Filtered(answer.AttackGroups, [&](const AttackGroupAction& group) { return group.Group == request.Group; })};
}

Result<UpdateAttackGroupResponse> Client::UpdateEvalGroup(const Context& ctx,
                                                          const UpdateAttackGroupRequest& request) const {
  return Call<UpdateAttackGroupResponse>(
      ctx,
      Operation("UpdateEvalGroup")
          .Check(request)
          .Put(Path("/appsec/v1/configs/{}/versions/{}/security-policies/{}/eval-groups/{}/action-condition-exception",
                    request.ConfigID, request.Version, request.PolicyID, request.Group))
          .Body(request)
          .Accept({200, 201}));
}

Result<GetPenaltyBoxResponse> Client::GetEvalPenaltyBox(const Context& ctx, const GetPenaltyBoxRequest& request) const {
  return Call<GetPenaltyBoxResponse>(ctx,
                                     Operation("GetEvalPenaltyBox")
                                         .Check(request)
                                         .Get(PenaltyBoxPath(request.ConfigID, request.Version, request.PolicyID)));
}

Result<UpdatePenaltyBoxResponse> Client::UpdateEvalPenaltyBox(const Context& ctx,
                                                              const UpdatePenaltyBoxRequest& request) const {
  return Call<UpdatePenaltyBoxResponse>(ctx,
                                        Operation("UpdateEvalPenaltyBox")
                                            .Check(request)
                                            .Put(PenaltyBoxPath(request.ConfigID, request.Version, request.PolicyID))
                                            .Body(request)
                                            .Accept({200, 201}));
}

}  // namespace orbisk::appsec
