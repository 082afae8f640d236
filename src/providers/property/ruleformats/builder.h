// Turns the rule block of a builder into one rule of a rule tree. A builder serves one read of the data source.
#pragma once

#include <string>
#include <vector>

#include "apiclient/propctl/rules.h"
#include "providers/property/ruleformats/rules_schema_reader.h"

namespace orbisk::ruleformats {

inline constexpr Sentinel ErrOutsideDefaultRule{"cannot be used outside 'default' rule"};
inline constexpr Sentinel ErrInDefaultRule{"cannot be used in 'default' rule"};

// What a builder gives, and the form in which it takes a child.
struct RulesUpdate {
  std::string RuleFormat;  // The key of the format's block.
  propctl::RulesUpdate Update;

  FIELDS(FIELD(RuleFormat, "_ruleFormat_"), EMBED(Update));
};

class RulesBuilder {
 public:
  // The format is that of the block in use, and must outlive the builder.
  RulesBuilder(const plugin::ResourceView& d, const RuleFormat& format) : reader_(d, format.version), format_(format) {}

  Result<propctl::Rules> Build() const;

 private:
  Result<std::vector<propctl::Rules>> ruleChildren() const;

  RulesSchemaReader reader_;
  const RuleFormat& format_;
};

}  // namespace orbisk::ruleformats
