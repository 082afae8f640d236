// Whether two rule trees mean the same. The platform gives a tree back in a form of its own: keys and variables in
// another order, empty lists added or dropped, and no null options. No error quotes a tree, which may hold secrets.
#pragma once

#include <string>
#include <string_view>

#include "apiclient/propctl/rules.h"
#include "toolkit/plugin/schema.h"

namespace orbisk::property_provider {

// Shows the difference when a text cannot be decoded.
bool diffSuppressPropertyRules(const plugin::Difference& difference);

// The texts are those of a RulesUpdate, whose comments count too. An empty text equals only another.
Result<bool> rulesJSONEqual(std::string_view old_text, std::string_view new_text);

// Whether the texts hold trees that rulesJSONEqual finds equal, with or without their comments, told without decoding
// either tree whole. False leaves the answer to the decoded trees, which also tell what is wrong with a text.
bool RuleTextsSurelyEqual(std::string_view old_text, std::string_view new_text, bool with_comments);

// The same, told from the texts alone: false wherever a rule, or the members beside the tree, would be decoded.
bool RuleTextsPlainlyEqual(std::string_view old_text, std::string_view new_text, bool with_comments);

// Sorts the variables and drops the behaviours' null options in both trees, as far as it has to look.
bool rulesEqual(propctl::Rules& old_rule, propctl::Rules& new_rule);

// The text to plan for a new tree: compact, and without null options in the behaviours of the top rule.
Result<std::string> unifyRulesDiff(propctl::RulesUpdate update);

// Removes the white space between tokens. Panics for a text that is not JSON.
std::string compactJSON(std::string_view text);

}  // namespace orbisk::property_provider
