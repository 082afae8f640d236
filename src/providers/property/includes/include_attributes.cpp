#include "providers/property/includes/include_attributes.h"

#include "apiclient/propctl/include.h"
#include "apiclient/propctl/rule_tree.h"

namespace orbisk::property_provider {
namespace {

Result<std::string> ProblemsText(const std::vector<propctl::Problem>& problems) {
  if (problems.empty()) return "";
  return Encode(problems, kTwoBlanks);
}

}  // namespace

Result<IncludeRules> FetchIncludeRules(const Context& ctx, const propctl::Client& client,
                                       const propctl::GetIncludeRequest& include, int64_t version,
                                       const JsonStyle& style) {
  auto tree = TRY(client.GetIncludeRuleTree(ctx, {.ContractID = include.ContractID,
                                                  .GroupID = include.GroupID,
                                                  .IncludeID = include.IncludeID,
                                                  .IncludeVersion = version,
                                                  .ValidateRules = true}));
  IncludeRules rules{.Name = tree.IncludeName, .Type = tree.IncludeType, .RuleFormat = tree.RuleFormat};
  rules.Rules = TRY(Encode(propctl::RulesUpdate{tree.Comments, std::move(tree.Rules)}, style));
  rules.Errors = TRY(ProblemsText(tree.Response.Errors));
  rules.Warnings = TRY(ProblemsText(tree.Response.Warnings));
  return rules;
}

}  // namespace orbisk::property_provider
