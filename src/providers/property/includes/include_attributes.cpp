/*
 * Fetches one version of an include and gathers what the platform says of it into a single record
 * of texts. The client returns the answer undecoded; ReadTreeAnswer makes the tree's text from it
 * and also fills the decoded answer, from which the name, type, rule format and problem lists are
 * then taken. Any failing step ends the fetch, so a caller never gets a record that is half
 * filled.
 */
#include "providers/property/includes/include_attributes.h"

#include "apiclient/propctl/include.h"
#include "apiclient/propctl/rule_tree.h"
#include "providers/property/properties/rule_tree_text.h"

namespace orbisk::property_provider {
namespace {

Result<std::string> ProblemsText(const std::vector<propctl::Problem>& problems) {
  // Encoding an empty list would give text as well, and the resource's read, which tests these
  // texts for emptiness, would log a problem where there is none.
  if (problems.empty()) return "";
  return Encode(problems, kTwoBlanks);
}

}  // namespace

Result<IncludeRules> FetchIncludeRules(const Context& ctx, const propctl::Client& client,
                                       const propctl::GetIncludeRequest& include, int64_t version,
                                       const JsonStyle& style) {
  const std::string text = TRY(client.GetIncludeRuleTreeText(ctx, {.ContractID = include.ContractID,
                                                                   .GroupID = include.GroupID,
                                                                   .IncludeID = include.IncludeID,
                                                                   .IncludeVersion = version,
                                                                   .ValidateRules = true}));
  propctl::GetIncludeRuleTreeResponse answer;
  Result<std::string> tree = ReadTreeAnswer(text, answer, style);
  // The answer has arrived but could not be read, so the client words the error.
  if (!tree.ok()) return client.UndecodedIncludeRuleTree(tree.error());
  IncludeRules rules{.Name = answer.IncludeName, .Type = answer.IncludeType, .RuleFormat = answer.RuleFormat};
  rules.Rules = *std::move(tree);
  rules.Errors = TRY(ProblemsText(answer.Response.Errors));
  rules.Warnings = TRY(ProblemsText(answer.Response.Warnings));
  return rules;
}

}  // namespace orbisk::property_provider
