/*
 * Reads and updates the actions, conditions and exceptions that a security policy gives its
 * firewall rules and attack groups. Each client method hands its request to Call together with a
 * constant operation, which pairs the HTTP verb and path template with the function that fills the
 * path and, for an update, with the request as body. Single reads and updates return the result of
 * Call as it is. The two list reads narrow the answer after the call, since their paths stop at
 * the policy and carry no rule ID or group name.
 */
#include "apiclient/appsec/rule.h"

#include "apiclient/appsec/client.h"
#include "apiclient/appsec/filter.h"
#include "apiclient/appsec/operation.h"

namespace orbisk::appsec {
namespace {

// The placeholders are filled by position: configuration, version, policy, then the rule or group.
// Paths with three go with InPolicy and paths with four with InRule or InGroup, so a changed
// template needs a matching filler.
constexpr std::string_view kRules = "/appsec/v1/configs/{}/versions/{}/security-policies/{}/rules";
constexpr std::string_view kRule = "/appsec/v1/configs/{}/versions/{}/security-policies/{}/rules/{}";
constexpr std::string_view kGroups = "/appsec/v1/configs/{}/versions/{}/security-policies/{}/attack-groups";
constexpr std::string_view kGroup = "/appsec/v1/configs/{}/versions/{}/security-policies/{}/attack-groups/{}";

constexpr api::Operation<GetRuleRequest, GetRuleResponse> kGetRule{.op = Get("GetRule", kRule, kWithExceptions),
                                                                   .path = InRule};
constexpr api::Operation<GetRulesRequest, GetRulesResponse> kGetRules{.op = Get("GetRules", kRules, kWithExceptions),
                                                                      .path = InPolicy};
// Writes the action together with the conditions and exceptions; kUpdateRuleConditionException has
// its own path and a request without an action.
constexpr api::Operation<UpdateRuleRequest, UpdateRuleResponse> kUpdateRule{
    .op =
        Put("UpdateRule", "/appsec/v1/configs/{}/versions/{}/security-policies/{}/rules/{}/action-condition-exception"),
    .path = InRule,
    .body = api::Itself};
constexpr api::Operation<UpdateConditionExceptionRequest, UpdateConditionExceptionResponse>
    kUpdateRuleConditionException{
        .op = Put("UpdateRuleConditionException",
                  "/appsec/v1/configs/{}/versions/{}/security-policies/{}/rules/{}/condition-exception"),
        .path = InRule,
        .body = api::Itself};
constexpr api::Operation<GetAttackGroupRequest, GetAttackGroupResponse> kGetAttackGroup{
    .op = Get("GetAttackGroup", kGroup, kWithExceptions), .path = InGroup};
constexpr api::Operation<GetAttackGroupsRequest, GetAttackGroupsResponse> kGetAttackGroups{
    .op = Get("GetAttackGroups", kGroups, kWithExceptions), .path = InPolicy};
constexpr api::Operation<UpdateAttackGroupRequest, UpdateAttackGroupResponse> kUpdateAttackGroup{
    .op = Put("UpdateAttackGroup",
              "/appsec/v1/configs/{}/versions/{}/security-policies/{}/attack-groups/{}/action-condition-exception"),
    .path = InGroup,
    .body = api::Itself};

}  // namespace

Result<GetRuleResponse> Client::GetRule(const Context& ctx, const GetRuleRequest& request) const {
  return Call(ctx, kGetRule, request);
}

Result<GetRulesResponse> Client::GetRules(const Context& ctx, const GetRulesRequest& request) const {
  // TRY returns a failed call to the caller at once, so the filter below runs on a received list
  // only.
  auto answer = TRY(Call(ctx, kGetRules, request));
  if (request.RuleID == 0) return answer;
  // Of rules 10, 20 and 30, a RuleID of 20 leaves the second alone. An ID that the policy lacks
  // gives a successful answer with an empty list, not an error.
  return GetRulesResponse{Filtered(answer.Rules, [&](const RuleAction& rule) { return rule.ID == request.RuleID; })};
}

Result<UpdateRuleResponse> Client::UpdateRule(const Context& ctx, const UpdateRuleRequest& request) const {
  return Call(ctx, kUpdateRule, request);
}

Result<UpdateConditionExceptionResponse> Client::UpdateRuleConditionException(
    const Context& ctx, const UpdateConditionExceptionRequest& request) const {
  return Call(ctx, kUpdateRuleConditionException, request);
}

Result<GetAttackGroupResponse> Client::GetAttackGroup(const Context& ctx, const GetAttackGroupRequest& request) const {
  return Call(ctx, kGetAttackGroup, request);
}

Result<GetAttackGroupsResponse> Client::GetAttackGroups(const Context& ctx,
                                                        const GetAttackGroupsRequest& request) const {
  auto answer = TRY(Call(ctx, kGetAttackGroups, request));
  // Without a group name the answer goes back whole; otherwise a new response is built from the
  // matching groups.
  if (request.Group.empty()) return answer;
  return GetAttackGroupsResponse{
      Filtered(answer.AttackGroups, [&](const AttackGroupAction& group) { return group.Group == request.Group; })};
}

Result<UpdateAttackGroupResponse> Client::UpdateAttackGroup(const Context& ctx,
                                                            const UpdateAttackGroupRequest& request) const {
  return Call(ctx, kUpdateAttackGroup, request);
}

}  // namespace orbisk::appsec
