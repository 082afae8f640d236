// What the eight match-rule data sources share: a kind's row, the blocks and texts that every kind declares, the
// reading of object match values, and the writing of the finished list as `json` with its ID. The kinds themselves,
// and the rows bound to their records, are in data_match_rules.cpp.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "apiclient/flexrules/match_rules.h"
#include "toolkit/plugin/resource.h"

namespace orbisk::flexrules_provider {

// One data source of the family. The texts are those that most kinds share; a row gives only its own.
struct MatchRuleKind {
  std::string_view name;
  std::string_view code;    // The policy's `flexrule_code`.
  std::string_view effect;  // What each rule does: "each rule ...".
  std::string_view log_name;
  std::span<const std::string_view> match_types;
  bool accepts_range = false;  // An object match value may also be a range of integers.
  plugin::DataSource (*define)(const MatchRuleKind& kind);
  plugin::Block (*own_rows)();  // Of a rule, bound to the kind's record.
  std::string_view rules_text = "Defines a set of rules for policy";
  std::string_view rule_type_text = "The type of Flexrule the rule is for";
  std::string_view value_text =
      "An object used when a rule either includes more complex match criteria, like "
      "multiple value attributes";
  std::string_view value_type_text;  // By accepts_range unless given.
  std::string_view value_values_text;
};

// The block of an object match value. Its rows fill the object and simple records; a range is read by hand.
plugin::Block ObjectMatchValueBlock(const MatchRuleKind& kind);

// The first object match value of a condition's block, as the kind accepts it; none without one.
Result<flexrules::ObjectMatchValue> ReadObjectMatchValue(const MatchRuleKind& kind, const plugin::Block& block,
                                                         const tf::Value& condition);

// Validates the rules, and writes them as indented JSON into `json`, with the digest of their names as the ID.
Status WriteMatchRules(const flexrules::MatchRules& rules, plugin::ResourceData& d);

}  // namespace orbisk::flexrules_provider
