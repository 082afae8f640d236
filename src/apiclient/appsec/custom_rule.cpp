/*
 * Binds the calls on custom rules, and on the actions that security policies give them, to HTTP
 * requests. Most methods only pass their Operation to Call. The reads that can be narrowed to one
 * rule fetch the whole list and search it here, and RemoveCustomRule succeeds without decoding an
 * answer.
 */
#include "apiclient/appsec/custom_rule.h"

#include "apiclient/appsec/client.h"
#include "apiclient/appsec/filter.h"
#include "apiclient/appsec/operation.h"

namespace orbisk::appsec {
namespace {

// A rule is addressed by configuration alone, without a version. Its action is addressed by
// configuration, version and security policy, as in kActionsPath, so the two sets of calls need
// different path functions.
constexpr std::string_view kRulePath = "/appsec/v1/configs/{}/custom-rules/{}";
constexpr std::string_view kActionsPath = "/appsec/v1/configs/{}/versions/{}/security-policies/{}/custom-rules";

// The configuration and the custom rule of a path "/appsec/v1/configs/{}/custom-rules/{}".
template <class Request>
std::vector<std::string> InConfigObject(const Request& request) {
  // Configuration first, then rule, as in kRulePath: 7 and 42 give
  // "/appsec/v1/configs/7/custom-rules/42". Swapped values would still form a valid path, but to
  // another rule.
  return api::Values(request.ConfigID, request.ID);
}

constexpr api::Operation<GetCustomRuleRequest, GetCustomRuleResponse> kGetCustomRule{
    .op = Get("GetCustomRule", kRulePath), .path = InConfigObject};
constexpr api::Operation<GetCustomRulesRequest, GetCustomRulesResponse> kGetCustomRules{
    .op = Get("GetCustomRules", "/appsec/v1/configs/{}/custom-rules"), .path = InConfig};
// Only the raw payload is sent as the body. The configuration is named in the path, so the payload
// need not repeat it.
constexpr api::Operation<CreateCustomRuleRequest, CreateCustomRuleResponse> kCreateCustomRule{
    .op = Post("CreateCustomRule", "/appsec/v1/configs/{}/custom-rules"),
    .path = InConfig,
    .body = api::Member<&CreateCustomRuleRequest::JsonPayloadRaw>};
constexpr api::Operation<UpdateCustomRuleRequest, UpdateCustomRuleResponse> kUpdateCustomRule{
    .op = Put("UpdateCustomRule", kRulePath),
    .path = InConfigObject,
    .body = api::Member<&UpdateCustomRuleRequest::JsonPayloadRaw>};
constexpr api::Operation<RemoveCustomRuleRequest, RemoveCustomRuleResponse> kRemoveCustomRule{
    .op = Delete("RemoveCustomRule", kRulePath), .path = InConfigObject};
constexpr api::Operation<GetCustomRuleActionRequest, GetCustomRuleActionsResponse> kGetCustomRuleAction{
    .op = Get("GetCustomRuleAction", kActionsPath), .path = InPolicy};
constexpr api::Operation<GetCustomRuleActionsRequest, GetCustomRuleActionsResponse> kGetCustomRuleActions{
    .op = Get("GetCustomRuleActions", kActionsPath), .path = InPolicy};
// Spelled out member by member, where the other operations use a helper, in order to list the
// accepted statuses: 200, 201 and 204. The path has one placeholder more than kActionsPath, for
// the rule, hence InRule and not InPolicy.
constexpr api::Operation<UpdateCustomRuleActionRequest, UpdateCustomRuleActionResponse> kUpdateCustomRuleAction{
    .op = {.name = "UpdateCustomRuleAction",
           .method = "PUT",
           .path = "/appsec/v1/configs/{}/versions/{}/security-policies/{}/custom-rules/{}",
           .accept = {200, 201, 204}},
    .path = InRule,
    .body = api::Itself};

}  // namespace

Result<GetCustomRuleResponse> Client::GetCustomRule(const Context& ctx, const GetCustomRuleRequest& request) const {
  return Call(ctx, kGetCustomRule, request);
}

Result<GetCustomRulesResponse> Client::GetCustomRules(const Context& ctx, const GetCustomRulesRequest& request) const {
  auto answer = TRY(Call(ctx, kGetCustomRules, request));
  // An ID of 0 means no filter. Any other ID keeps the matching summaries, and finding none is not
  // an error.
  if (request.ID == 0) return answer;
  return GetCustomRulesResponse{
      Filtered(answer.CustomRules, [&](const CustomRuleSummary& rule) { return rule.ID == request.ID; })};
}

Result<CreateCustomRuleResponse> Client::CreateCustomRule(const Context& ctx,
                                                          const CreateCustomRuleRequest& request) const {
  return Call(ctx, kCreateCustomRule, request);
}

Result<UpdateCustomRuleResponse> Client::UpdateCustomRule(const Context& ctx,
                                                          const UpdateCustomRuleRequest& request) const {
  return Call(ctx, kUpdateCustomRule, request);
}

// The answer's body is never read.
Result<RemoveCustomRuleResponse> Client::RemoveCustomRule(const Context& ctx,
                                                          const GetCustomRuleRequest& request) const {
  // Hands over the bare op and what Of makes of the request, not the whole Operation, so no
  // response type takes part. TRY still returns a failed call's error, and only a success reaches
  // the empty response.
  TRY(Call(ctx, kRemoveCustomRule.op, kRemoveCustomRule.Of(request)));
  return RemoveCustomRuleResponse{};
}

// The list has no entry of its own for one rule: the first that matches is the answer, and none is an empty one.
Result<GetCustomRuleActionResponse> Client::GetCustomRuleAction(const Context& ctx,
                                                                const GetCustomRuleActionRequest& request) const {
  const auto actions = TRY(Call(ctx, kGetCustomRuleAction, request));
  for (const GetCustomRuleActionResponse& action : actions) {
    // With actions for rules 5, 8 and 9, a request for 8 returns the second. A RuleID of 0 has no
    // special meaning here, unlike in GetCustomRuleActions: it is compared like any other.
    if (action.RuleID == request.RuleID) return action;
  }
  // Since a missing rule is not an error, a caller has to compare the RuleID of the answer with
  // the one it asked for to know whether an action was found.
  return GetCustomRuleActionResponse{};
}

Result<GetCustomRuleActionsResponse> Client::GetCustomRuleActions(const Context& ctx,
                                                                  const GetCustomRuleActionRequest& request) const {
  auto actions = TRY(Call(ctx, kGetCustomRuleActions, request));
  if (request.RuleID == 0) return actions;
  // The response is itself the list and not a record with a list member, so the element type is
  // named explicitly and the filtered list is wrapped in the response type again. Unlike
  // GetCustomRuleAction, it keeps each match and not just the first.
  return GetCustomRuleActionsResponse{Filtered<GetCustomRuleActionResponse>(
      std::move(actions), [&](const GetCustomRuleActionResponse& action) { return action.RuleID == request.RuleID; })};
}

Result<UpdateCustomRuleActionResponse> Client::UpdateCustomRuleAction(
    const Context& ctx, const UpdateCustomRuleActionRequest& request) const {
  return Call(ctx, kUpdateCustomRuleAction, request);
}

}  // namespace orbisk::appsec
