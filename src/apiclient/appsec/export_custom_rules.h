// The custom rules of a configuration's export, in the full layout and in the smaller one.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "apiclient/appsec/custom_rule.h"
#include "base/record.h"

namespace orbisk::appsec {

using ExportCustomRuleCondition = CustomRuleCondition;

// The full layout's rule. Version, RuleActivated and Structured are declared without a key, unlike
// their neighbours, and the same holds in ExportsCustomRule. ID and Name lack OmitEmpty, so they
// are written even when 0 or empty.
struct ExportCustomRule {
  int ID = 0;
  std::string Name;
  std::string Description;
  int Version = 0;
  bool RuleActivated = false;
  bool Structured = false;
  std::vector<std::string> Tag;
  std::vector<ExportCustomRuleCondition> Conditions;
  std::optional<CustomRuleEffectivePeriod> EffectiveTimePeriod;
  int SamplingRate = 0;
  std::optional<RawJson> LoggingOptions;
  std::string Operation;

  FIELDS(FIELD(ID, "id"), FIELD(Name, "name"), FIELD(Description, "description").OmitEmpty(), FIELD(Version),
         FIELD(RuleActivated), FIELD(Structured), FIELD(Tag, "tag").OmitEmpty(),
         FIELD(Conditions, "conditions").OmitEmpty(), FIELD(EffectiveTimePeriod, "effectiveTimePeriod").OmitEmpty(),
         FIELD(SamplingRate, "samplingRate").OmitEmpty(), FIELD(LoggingOptions, "loggingOptions").OmitEmpty(),
         FIELD(Operation, "operation").OmitEmpty());
};

// In the smaller layout.
struct ConditionExp {
  std::string Type;
  bool PositiveMatch = false;
  // From here on the members hold raw JSON, not a typed value, so a reader has to look at the form
  // of the value before using it.
  std::optional<RawJson> Name;
  std::optional<RawJson> NameCase;
  std::optional<RawJson> NameWildcard;
  std::optional<RawJson> Value;
  std::optional<RawJson> ValueCase;
  std::optional<RawJson> ValueWildcard;

  FIELDS(FIELD(Type, "type"), FIELD(PositiveMatch, "positiveMatch"), FIELD(Name, "name").OmitEmpty(),
         FIELD(NameCase, "nameCase").OmitEmpty(), FIELD(NameWildcard, "nameWildcard").OmitEmpty(),
         FIELD(Value, "value").OmitEmpty(), FIELD(ValueCase, "valueCase").OmitEmpty(),
         FIELD(ValueWildcard, "valueWildcard").OmitEmpty());
};

using ConditionsExp = std::vector<ConditionExp>;

// Has no effective period, sampling rate, logging options or operation, so a rule read into this
// type and written again loses them.
struct ExportsCustomRule {
  std::optional<ConditionsExp> Conditions;
  std::string Description;
  int ID = 0;
  std::string Name;
  bool RuleActivated = false;
  bool Structured = false;
  // Optional and without OmitEmpty: a rule with no tag list still writes the "tag" key, as null,
  // whereas ExportCustomRule leaves the key out when its list is empty.
  std::optional<std::vector<std::string>> Tag;
  int Version = 0;

  FIELDS(FIELD(Conditions, "conditions").OmitEmpty(), FIELD(Description, "description").OmitEmpty(), FIELD(ID, "id"),
         FIELD(Name, "name"), FIELD(RuleActivated), FIELD(Structured), FIELD(Tag, "tag"), FIELD(Version));
};

}  // namespace orbisk::appsec
