/*
 * Reads and changes the evaluation that runs beside a policy's production rules, by turning each
 * Client method into one HTTP operation declared in the constants below. An Operation ties the
 * request and response types to a path builder and, for updates, to the body, so most methods only
 * hand their request over. Status is read from the policy's mode path but changed by a POST to its
 * eval path. The list reads of rules and groups fetch the policy's whole list and then narrow it
 * here, so a filter never reaches the service.
 */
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

// GetEval and GetEvals read the same path and differ only in the operation's name and the response
// type.
constexpr api::Operation<GetEvalRequest, GetEvalResponse> kGetEval{.op = Get("GetEval", kMode), .path = InPolicy};
constexpr api::Operation<GetEvalsRequest, GetEvalsResponse> kGetEvals{.op = Get("GetEvals", kMode), .path = InPolicy};
// These two are bare Ops because their body is not the request itself. The methods below therefore
// name the response type and supply the path and body at the call.
constexpr api::Op kUpdateEval = Post("UpdateEval", kEval);
// Removal is also a POST to the eval path, not a DELETE, so what happens depends on the step in
// the body.
constexpr api::Op kRemoveEval = Post("RemoveEval", kEval);
// This path has four places to fill, one more than the policy paths above, so it needs InRule
// where the list read takes InPolicy. Path text and builder have to change together.
constexpr api::Operation<GetEvalRuleRequest, GetEvalRuleResponse> kGetEvalRule{
    .op = Get("GetEvalRule", "/appsec/v1/configs/{}/versions/{}/security-policies/{}/eval-rules/{}", kWithExceptions),
    .path = InRule};
constexpr api::Operation<GetEvalRulesRequest, GetEvalRulesResponse> kGetEvalRules{
    .op = Get("GetEvalRules", kRules, kWithExceptions), .path = InPolicy};
constexpr api::Operation<UpdateEvalRuleRequest, UpdateEvalRuleResponse> kUpdateEvalRule{
    .op = Put("UpdateEvalRule",
              "/appsec/v1/configs/{}/versions/{}/security-policies/{}/eval-rules/{}/action-condition-exception"),
    .path = InRule,
    .body = api::Itself};
// The attack-group records of production serve here unchanged; the eval-groups path is what points
// the call at the evaluated groups.
constexpr api::Operation<GetAttackGroupRequest, GetAttackGroupResponse> kGetEvalGroup{
    .op = Get("GetEvalGroup", "/appsec/v1/configs/{}/versions/{}/security-policies/{}/eval-groups/{}", kWithExceptions),
    .path = InGroup};
constexpr api::Operation<GetAttackGroupsRequest, GetAttackGroupsResponse> kGetEvalGroups{
    .op = Get("GetEvalGroups", kGroups, kWithExceptions), .path = InPolicy};
constexpr api::Operation<UpdateAttackGroupRequest, UpdateAttackGroupResponse> kUpdateEvalGroup{
    .op = Put("UpdateEvalGroup",
              "/appsec/v1/configs/{}/versions/{}/security-policies/{}/eval-groups/{}/action-condition-exception"),
    .path = InGroup,
    .body = api::Itself};
constexpr api::Operation<GetPenaltyBoxRequest, GetPenaltyBoxResponse> kGetEvalPenaltyBox{
    .op = Get("GetEvalPenaltyBox", kPenaltyBox), .path = InPolicy};
constexpr api::Operation<UpdatePenaltyBoxRequest, UpdatePenaltyBoxResponse> kUpdateEvalPenaltyBox{
    .op = Put("UpdateEvalPenaltyBox", kPenaltyBox), .path = InPolicy, .body = api::Itself};

// What a step of the evaluation sends.
struct EvalBody {
  std::string Eval;

  FIELDS(FIELD(Eval, "eval"));
};

}  // namespace

Result<GetEvalResponse> Client::GetEval(const Context& ctx, const GetWAFModeRequest& request) const {
  return Call(ctx, kGetEval, request);
}

Result<GetEvalsResponse> Client::GetEvals(const Context& ctx, const GetWAFModeRequest& request) const {
  return Call(ctx, kGetEvals, request);
}

Result<UpdateEvalResponse> Client::UpdateEval(const Context& ctx, const GetWAFModeRequest& request) const {
  const EvalBody body{request.Eval};
  // The request is given as the thing to check and fills the path, while only EvalBody is sent.
  // With Eval "START" the body is {"eval": "START"}.
  return Call<UpdateEvalResponse>(ctx, kUpdateEval, {.checked = request, .path = InPolicy(request), .body = body});
}

Result<RemoveEvalResponse> Client::RemoveEval(const Context& ctx, const GetWAFModeRequest& request) const {
  // The step is passed on as the caller gave it. This method picks none of its own, so a caller
  // who wants to end an evaluation must set Eval, for instance to "STOP".
  const EvalBody body{request.Eval};
  return Call<RemoveEvalResponse>(ctx, kRemoveEval, {.checked = request, .path = InPolicy(request), .body = body});
}

Result<GetEvalRuleResponse> Client::GetEvalRule(const Context& ctx, const GetEvalRuleRequest& request) const {
  return Call(ctx, kGetEvalRule, request);
}

Result<GetEvalRulesResponse> Client::GetEvalRules(const Context& ctx, const GetRulesRequest& request) const {
  auto answer = TRY(Call(ctx, kGetEvalRules, request));
  // 0 means no filter. With RuleID 7 and rules 5, 7 and 9 in the answer, only rule 7 is kept.
  if (request.RuleID == 0) return answer;
  return GetEvalRulesResponse{
      Filtered(answer.Rules, [&](const RuleAction& rule) { return rule.ID == request.RuleID; })};
}

Result<UpdateEvalRuleResponse> Client::UpdateEvalRule(const Context& ctx, const UpdateRuleRequest& request) const {
  return Call(ctx, kUpdateEvalRule, request);
}

Result<GetAttackGroupResponse> Client::GetEvalGroup(const Context& ctx, const GetAttackGroupRequest& request) const {
  return Call(ctx, kGetEvalGroup, request);
}

Result<GetAttackGroupsResponse> Client::GetEvalGroups(const Context& ctx, const GetAttackGroupsRequest& request) const {
  auto answer = TRY(Call(ctx, kGetEvalGroups, request));
  // An empty Group keeps the whole list; otherwise only entries whose group equals it exactly
  // remain.
  if (request.Group.empty()) return answer;
  return GetAttackGroupsResponse{
      Filtered(answer.AttackGroups, [&](const AttackGroupAction& group) { return group.Group == request.Group; })};
}

Result<UpdateAttackGroupResponse> Client::UpdateEvalGroup(const Context& ctx,
                                                          const UpdateAttackGroupRequest& request) const {
  return Call(ctx, kUpdateEvalGroup, request);
}

Result<GetPenaltyBoxResponse> Client::GetEvalPenaltyBox(const Context& ctx, const GetPenaltyBoxRequest& request) const {
  return Call(ctx, kGetEvalPenaltyBox, request);
}

Result<UpdatePenaltyBoxResponse> Client::UpdateEvalPenaltyBox(const Context& ctx,
                                                              const UpdatePenaltyBoxRequest& request) const {
  return Call(ctx, kUpdateEvalPenaltyBox, request);
}

}  // namespace orbisk::appsec
