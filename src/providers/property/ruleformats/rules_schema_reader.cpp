/*
 * Reads behaviours, criteria and children from the first block under the format's key, taking the
 * raw configuration. The constructor fetches that rule once, and the later calls work on the
 * stored value. Each behavior or criterion block is searched for the one member that is filled in.
 */
#include "providers/property/ruleformats/rules_schema_reader.h"

#include <algorithm>
#include <optional>

#include "base/text.h"
#include "core/raw_config.h"

namespace orbisk::ruleformats {
namespace {

// Members are sorted by name, and so the names in the error are.
Result<std::optional<RuleItem>> findRuleItem(const tf::Value& block) {
  std::vector<std::string> names;
  for (const auto& [name, blocks] : block.Members()) {
    if (blocks.Size() > 0) names.push_back(name);
  }
  // No value and no error: getRuleItems skips such a block.
  if (names.empty()) return std::nullopt;
  // The first element is the whole item, since the schema limits an entry to one block.
  if (names.size() == 1) return RuleItem{names.front(), block[names.front()].Elements().front()};
  return Error(fmt::format("expected 1 element(s), got {} - [{}]", names.size(), Join(names, ", ")),
               {ErrTooManyElements});
}

}  // namespace

// Terraform reads a data source only once all of its configuration is known.
RulesSchemaReader::RulesSchemaReader(const plugin::ResourceView& d, const RuleVersion& version)
    : path_(version.key + ".0"), rule_(RawConfig(d).GetOk(path_).value()) {}

Result<std::vector<std::string>> RulesSchemaReader::GetChildrenList() const {
  const tf::Value& children = Get("children");
  // Tested before the conversion to strings, so that a null gives an error with the path of the
  // list.
  if (std::ranges::none_of(children.Elements(), &tf::Value::IsNull)) return children.Strings();
  return Errorf("{}.children: type assertion failed, want 'string', got 'null'", path_);
}

Result<std::vector<RuleItem>> RulesSchemaReader::getRuleItems(std::string_view key) const {
  std::vector<RuleItem> items;
  const auto blocks = Get(key).Elements();
  for (size_t i = 0; i < blocks.size(); ++i) {
    // The index counts skipped blocks too, so the path in an error, such as
    // rules_v2024_01_09.0.behavior.2, gives the position in the configuration.
    if (auto item = TRY(findRuleItem(blocks[i]).Wrap("{}.{}.{}", path_, key, i))) items.push_back(*std::move(item));
  }
  return items;
}

}  // namespace orbisk::ruleformats
