#include "apiclient/propctl/rule_tree.h"

#include "apiclient/propctl/client.h"
#include "apiclient/propctl/scope.h"

namespace orbisk::propctl {
namespace {

using api::Findings;
using api::Operation;
using api::Path;

// The platform validates unless it is told not to.
api::Url WithValidation(api::Url url, const auto& request) {
  if (!request.ValidateRules) url.Query("validateRules", false);
  return Scoped(url.QueryIfSet("validateMode", request.ValidateMode), request);
}

api::Url PropertyRulesUrl(const auto& request) {
  return WithValidation(
      Path("/propctl/v1/properties/{}/versions/{}/rules", request.PropertyID, request.PropertyVersion), request);
}

api::Url IncludeRulesUrl(const auto& request) {
  return WithValidation(Path("/propctl/v1/includes/{}/versions/{}/rules", request.IncludeID, request.IncludeVersion),
                        request);
}

}  // namespace

constinit const Pattern kRuleFormatPattern{R"(^(latest|v\d{4}-\d{2}-\d{2})$)"};

std::string RuleFormatMediaType(std::string_view rule_format) {
  return rule_format.empty() ? "" : fmt::format("application/vnd.orbisk.propctlrules.{}+json", rule_format);
}

Result<GetRuleTreeResponse> Client::GetRuleTree(const Context& ctx, const GetRuleTreeRequest& request) const {
  return Call<GetRuleTreeResponse>(ctx, Operation(ErrGetRuleTree)
                                            .CheckFirst(request)
                                            .Get(PropertyRulesUrl(request))
                                            .HeaderIfSet("Accept", RuleFormatMediaType(request.RuleFormat))
                                            .BuildFailsAs("failed to create request"));
}

Result<UpdateRulesResponse> Client::UpdateRuleTree(const Context& ctx, const UpdateRulesRequest& request) const {
  return Call<UpdateRulesResponse>(ctx, Operation(ErrUpdateRuleTree)
                                            .CheckFirst(request, Findings::kListedBelow)
                                            .Put(PropertyRulesUrl(request).QueryIfSet("dryRun", request.DryRun))
                                            .HeaderIfSet("Content-Type", request.ContentType)
                                            .Body(request.Rules)
                                            .BuildFailsAs("failed to create request"));
}

Result<GetIncludeRuleTreeResponse> Client::GetIncludeRuleTree(const Context& ctx,
                                                              const GetIncludeRuleTreeRequest& request) const {
  return Call<GetIncludeRuleTreeResponse>(ctx, Operation(ErrGetIncludeRuleTree)
                                                   .Check(request, Findings::kListed)
                                                   .Get(IncludeRulesUrl(request))
                                                   .HeaderIfSet("Accept", RuleFormatMediaType(request.RuleFormat)));
}

Result<UpdateIncludeRuleTreeResponse> Client::UpdateIncludeRuleTree(const Context& ctx,
                                                                    const UpdateIncludeRuleTreeRequest& request) const {
  UpdateIncludeResponseHeaders limits;
  auto response = TRY(Call<UpdateIncludeRuleTreeResponse>(
      ctx, Operation(ErrUpdateIncludeRuleTree)
               .Check(request, Findings::kListed)
               .Put(IncludeRulesUrl(request).QueryIfSet("dryRun", request.DryRun))
               .HeaderIfSet("Content-Type", request.ContentType)
               .Body(request.Rules)
               .ReadHeader("x-limit-elements-per-property-remaining", limits.ElementsPerPropertyRemaining)
               .ReadHeader("x-limit-elements-per-property-limit", limits.ElementsPerPropertyTotal)
               .ReadHeader("x-limit-max-nested-rules-per-include-remaining", limits.MaxNestedRulesPerIncludeRemaining)
               .ReadHeader("x-limit-max-nested-rules-per-include-limit", limits.MaxNestedRulesPerIncludeTotal)));
  response.ResponseHeaders = std::move(limits);
  return response;
}

}  // namespace orbisk::propctl
