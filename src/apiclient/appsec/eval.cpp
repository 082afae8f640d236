#include "apiclient/appsec/eval.h"

#include "apiclient/appsec/client.h"
#include "apiclient/appsec/filter.h"
#include "apiclient/appsec/operation.h"

namespace orbisk::appsec {
namespace {

constexpr std::string_view kMode = "/appsec/v1/configs/{}/versions/{}/security-policies/{}/mode";
constexpr std::string_view kEval = "/appsec/v1/configs/{}/versions/{}/security-policies/{}/eval";
constexpr std::string_view kRules = "/appsec/v1/configs/{}/versions/{}/security-policies/{}/eval-rules";
constexpr std::string_view kGroups = "/appsec/v1/configs/{}/versions/{}/security-policies/{}/eval-groups";
constexpr std::string_view kPenaltyBox = "/appsec/v1/configs/{}/versions/{}/security-policies/{}/eval-penalty-box";

constexpr api::Op kGetEval = Get("GetEval", kMode);
constexpr api::Op kGetEvals = Get("GetEvals", kMode);
constexpr api::Op kUpdateEval = Post("UpdateEval", kEval);
constexpr api::Op kRemoveEval = Post("RemoveEval", kEval);
constexpr api::Op kGetEvalRule =
    Get("GetEvalRule", "/appsec/v1/configs/{}/versions/{}/security-policies/{}/eval-rules/{}", kWithExceptions);
constexpr api::Op kGetEvalRules = Get("GetEvalRules", kRules, kWithExceptions);
constexpr api::Op kUpdateEvalRule =
    Put("UpdateEvalRule",
        "/appsec/v1/configs/{}/versions/{}/security-policies/{}/eval-rules/{}/action-condition-exception");
constexpr api::Op kGetEvalGroup =
    Get("GetEvalGroup", "/appsec/v1/configs/{}/versions/{}/security-policies/{}/eval-groups/{}", kWithExceptions);
constexpr api::Op kGetEvalGroups = Get("GetEvalGroups", kGroups, kWithExceptions);
constexpr api::Op kUpdateEvalGroup =
    Put("UpdateEvalGroup",
        "/appsec/v1/configs/{}/versions/{}/security-policies/{}/eval-groups/{}/action-condition-exception");
constexpr api::Op kGetEvalPenaltyBox = Get("GetEvalPenaltyBox", kPenaltyBox);
constexpr api::Op kUpdateEvalPenaltyBox = Put("UpdateEvalPenaltyBox", kPenaltyBox);

// The policy's path and one of its rules or groups.
template <class Request, class Id>
std::vector<std::string> Of(const Request& request, const Id& id) {
  return api::Values(request.ConfigID, request.Version, request.PolicyID, id);
}

// What a step of the evaluation sends.
struct EvalBody {
  std::string Eval;

  FIELDS(FIELD(Eval, "eval"));
};

}  // namespace

Result<GetEvalResponse> Client::GetEval(const Context& ctx, const GetEvalRequest& request) const {
  return Call<GetEvalResponse>(ctx, kGetEval, {.checked = request, .path = InPolicy(request)});
}

Result<GetEvalsResponse> Client::GetEvals(const Context& ctx, const GetEvalsRequest& request) const {
  return Call<GetEvalsResponse>(ctx, kGetEvals, {.checked = request, .path = InPolicy(request)});
}

Result<UpdateEvalResponse> Client::UpdateEval(const Context& ctx, const UpdateEvalRequest& request) const {
  const EvalBody body{request.Eval};
  return Call<UpdateEvalResponse>(ctx, kUpdateEval, {.checked = request, .path = InPolicy(request), .body = body});
}

Result<RemoveEvalResponse> Client::RemoveEval(const Context& ctx, const RemoveEvalRequest& request) const {
  const EvalBody body{request.Eval};
  return Call<RemoveEvalResponse>(ctx, kRemoveEval, {.checked = request, .path = InPolicy(request), .body = body});
}

Result<GetEvalRuleResponse> Client::GetEvalRule(const Context& ctx, const GetEvalRuleRequest& request) const {
  return Call<GetEvalRuleResponse>(ctx, kGetEvalRule, {.checked = request, .path = Of(request, request.RuleID)});
}

Result<GetEvalRulesResponse> Client::GetEvalRules(const Context& ctx, const GetEvalRulesRequest& request) const {
  auto answer = TRY(Call<GetEvalRulesResponse>(ctx, kGetEvalRules, {.checked = request, .path = InPolicy(request)}));
  if (request.RuleID == 0) return answer;
  return GetEvalRulesResponse{
      Filtered(answer.Rules, [&](const RuleAction& rule) { return rule.ID == request.RuleID; })};
}

Result<UpdateEvalRuleResponse> Client::UpdateEvalRule(const Context& ctx, const UpdateEvalRuleRequest& request) const {
  return Call<UpdateEvalRuleResponse>(ctx, kUpdateEvalRule,
                                      {.checked = request, .path = Of(request, request.RuleID), .body = request});
}

Result<GetAttackGroupResponse> Client::GetEvalGroup(const Context& ctx, const GetAttackGroupRequest& request) const {
  return Call<GetAttackGroupResponse>(ctx, kGetEvalGroup, {.checked = request, .path = Of(request, request.Group)});
}

Result<GetAttackGroupsResponse> Client::GetEvalGroups(const Context& ctx, const GetAttackGroupsRequest& request) const {
  auto answer =
      TRY(Call<GetAttackGroupsResponse>(ctx, kGetEvalGroups, {.checked = request, .path = InPolicy(request)}));
  if (request.Group.empty()) return answer;
  return GetAttackGroupsResponse{
      Filtered(answer.AttackGroups, [&](const AttackGroupAction& group) { return group.Group == request.Group; })};
}

Result<UpdateAttackGroupResponse> Client::UpdateEvalGroup(const Context& ctx,
                                                          const UpdateAttackGroupRequest& request) const {
  return Call<UpdateAttackGroupResponse>(ctx, kUpdateEvalGroup,
                                         {.checked = request, .path = Of(request, request.Group), .body = request});
}

Result<GetPenaltyBoxResponse> Client::GetEvalPenaltyBox(const Context& ctx, const GetPenaltyBoxRequest& request) const {
  return Call<GetPenaltyBoxResponse>(ctx, kGetEvalPenaltyBox, {.checked = request, .path = InPolicy(request)});
}

Result<UpdatePenaltyBoxResponse> Client::UpdateEvalPenaltyBox(const Context& ctx,
                                                              const UpdatePenaltyBoxRequest& request) const {
  return Call<UpdatePenaltyBoxResponse>(ctx, kUpdateEvalPenaltyBox,
                                        {.checked = request, .path = InPolicy(request), .body = request});
}

}  // namespace orbisk::appsec
