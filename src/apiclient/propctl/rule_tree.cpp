/*
 * Reads and replaces the rule trees of properties and includes. Both kinds share two builders:
 * Read asks for a rule format through Accept, and Write names the body's format through
 * Content-Type and may be a dry run. Both take their query from WithValidation. The methods differ
 * in the path, the IDs and the answer's type, and an include update also collects limits from the
 * answer's headers.
 */
#include "apiclient/propctl/rule_tree.h"

#include "apiclient/propctl/client.h"
#include "apiclient/propctl/scope.h"

namespace orbisk::propctl {
namespace {

constexpr std::string_view kPropertyRules = "/propctl/v1/properties/{}/versions/{}/rules";
constexpr std::string_view kIncludeRules = "/propctl/v1/includes/{}/versions/{}/rules";

constexpr api::Op kGetRuleTree{.sentinel = &ErrGetRuleTree,
                               .method = "GET",
                               .path = kPropertyRules,
                               .build_failure = "failed to create request",
                               .check_first = true};
constexpr api::Op kUpdateRuleTree{.sentinel = &ErrUpdateRuleTree,
                                  .method = "PUT",
                                  .path = kPropertyRules,
                                  .findings = api::Findings::kListedBelow,
                                  .build_failure = "failed to create request",
                                  .check_first = true};
constexpr api::Op kGetIncludeRuleTree{
    .sentinel = &ErrGetIncludeRuleTree, .method = "GET", .path = kIncludeRules, .findings = api::Findings::kListed};
constexpr api::Op kUpdateIncludeRuleTree{
    .sentinel = &ErrUpdateIncludeRuleTree, .method = "PUT", .path = kIncludeRules, .findings = api::Findings::kListed};

// The platform validates unless it is told not to.
api::Query WithValidation(const auto& request) {
  // Contract and group come first, then the mode if one was given.
  api::Query query = Scoped(request).AddIfSet("validateMode", request.ValidateMode);
  // Only false is sent. As ValidateRules starts out false, a request that never touches it turns
  // validation off, and setting it to true leaves the parameter out.
  if (!request.ValidateRules) query.Add("validateRules", false);
  return query;
}

// A read of the tree, in the rule format that it asks for.
api::Args Read(const auto& request, std::vector<std::string> path) {
  return {.checked = request,
          .path = std::move(path),
          .query = WithValidation(request),
          .headers = {{"Accept", RuleFormatMediaType(request.RuleFormat)}}};
}

// A write of the tree, in the format that it names.
api::Args Write(const auto& request, std::vector<std::string> path) {
  return {.checked = request,
          .path = std::move(path),
          .query = WithValidation(request).AddIfSet("dryRun", request.DryRun),
          .body = request.Rules,
          .headers = {{"Content-Type", request.ContentType}}};
}

}  // namespace

constinit const Pattern kRuleFormatPattern{R"(^(latest|v\d{4}-\d{2}-\d{2})$)"};

// "v2023-01-05" gives "application/vnd.orbisk.propctlrules.v2023-01-05+json". No format gives an
// empty string rather than a media type with a gap in it.
std::string RuleFormatMediaType(std::string_view rule_format) {
  return rule_format.empty() ? "" : fmt::format("application/vnd.orbisk.propctlrules.{}+json", rule_format);
}

Result<GetRuleTreeResponse> Client::GetRuleTree(const Context& ctx, const GetRuleTreeRequest& request) const {
  return Call<GetRuleTreeResponse>(ctx, kGetRuleTree,
                                   Read(request, api::Values(request.PropertyID, request.PropertyVersion)));
}

// Sends the same request as GetRuleTree but returns the answer's text undecoded. A caller that
// decodes it can report a failure through UndecodedRuleTree, which ties the cause to the same
// operation.
Result<std::string> Client::GetRuleTreeText(const Context& ctx, const GetRuleTreeRequest& request) const {
  return CallForText(ctx, kGetRuleTree, Read(request, api::Values(request.PropertyID, request.PropertyVersion)));
}

Error Client::UndecodedRuleTree(const Error& cause) const { return Undecoded(kGetRuleTree, cause); }

Result<UpdateRulesResponse> Client::UpdateRuleTree(const Context& ctx, const UpdateRulesRequest& request) const {
  return Call<UpdateRulesResponse>(ctx, kUpdateRuleTree,
                                   Write(request, api::Values(request.PropertyID, request.PropertyVersion)));
}

Result<GetIncludeRuleTreeResponse> Client::GetIncludeRuleTree(const Context& ctx,
                                                              const GetIncludeRuleTreeRequest& request) const {
  return Call<GetIncludeRuleTreeResponse>(ctx, kGetIncludeRuleTree,
                                          Read(request, api::Values(request.IncludeID, request.IncludeVersion)));
}

// The text counterpart of GetIncludeRuleTree, paired with UndecodedIncludeRuleTree in the same
// way.
Result<std::string> Client::GetIncludeRuleTreeText(const Context& ctx, const GetIncludeRuleTreeRequest& request) const {
  return CallForText(ctx, kGetIncludeRuleTree, Read(request, api::Values(request.IncludeID, request.IncludeVersion)));
}

Error Client::UndecodedIncludeRuleTree(const Error& cause) const { return Undecoded(kGetIncludeRuleTree, cause); }

Result<UpdateIncludeRuleTreeResponse> Client::UpdateIncludeRuleTree(const Context& ctx,
                                                                    const UpdateIncludeRuleTreeRequest& request) const {
  // The args hold pointers into this local, so it must stay alive and in place until Call has
  // returned.
  UpdateIncludeResponseHeaders limits;
  api::Args args = Write(request, api::Values(request.IncludeID, request.IncludeVersion));
  // The headers ending in "-limit" fill the Total fields, and those ending in "-remaining" the
  // Remaining ones. Swapping a pair would still compile, since all four are strings.
  args.answer_headers = {{"x-limit-elements-per-property-remaining", &limits.ElementsPerPropertyRemaining},
                         {"x-limit-elements-per-property-limit", &limits.ElementsPerPropertyTotal},
                         {"x-limit-max-nested-rules-per-include-remaining", &limits.MaxNestedRulesPerIncludeRemaining},
                         {"x-limit-max-nested-rules-per-include-limit", &limits.MaxNestedRulesPerIncludeTotal}};
  auto response = TRY(Call<UpdateIncludeRuleTreeResponse>(ctx, kUpdateIncludeRuleTree, args));
  // The move waits until the call is over, because the header values are written during it. If the
  // call fails, TRY returns first and the limits are dropped.
  response.ResponseHeaders = std::move(limits);
  return response;
}

}  // namespace orbisk::propctl
