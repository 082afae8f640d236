// Reads the one rule of a builder as the user wrote it, so that false, 0 and "" are values and only what was left out
// is null. A reader serves one read of the data source.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "providers/property/ruleformats/registry.h"

namespace orbisk::ruleformats {

inline constexpr Sentinel ErrTooManyElements{"too many elements"};

// A behaviour or a criterion, by its key, and its block.
struct RuleItem {
  std::string Name;
  tf::Value Item;
};

class RulesSchemaReader {
 public:
  RulesSchemaReader(const plugin::ResourceView& d, const RuleVersion& version);

  // At every depth, a list of no blocks is null too.
  const tf::Value& Get(std::string_view key) const { return rule_[key]; }

  // Of the rule's block, for messages: "rules_v2024_01_09.0".
  const std::string& Path() const { return path_; }

  // Each skips the blocks that hold nothing, and fails with ErrTooManyElements for one that holds more than one item.
  Result<std::vector<RuleItem>> GetBehaviorsList() const { return getRuleItems("behavior"); }
  Result<std::vector<RuleItem>> GetCriteriaList() const { return getRuleItems("criterion"); }

  // Fails for a null element.
  Result<std::vector<std::string>> GetChildrenList() const;

 private:
  Result<std::vector<RuleItem>> getRuleItems(std::string_view key) const;

  std::string path_;
  tf::Value rule_;
};

}  // namespace orbisk::ruleformats
