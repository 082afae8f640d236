// Custom rules, which belong to a configuration as a whole, and the action that each policy of a version gives them.
// A rule is sent as the caller's JSON and read back into these records, whose JSON users see.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "apiclient/appsec/record_templates.h"
#include "base/record.h"

namespace orbisk::appsec {

struct CustomRuleEffectivePeriod {
  std::string EndDate;
  std::string StartDate;
  std::string Status;

  FIELDS(FIELD(EndDate, "endDate"), FIELD(StartDate, "startDate"));
};

// The optional members are written back only when they came, false ones included.
struct CustomRuleCondition {
  std::optional<RawJson> Name;
  std::optional<bool> NameCase;
  std::optional<bool> NameWildcard;
  bool PositiveMatch = false;
  std::string Type;
  std::optional<RawJson> Value;
  std::optional<bool> ValueCase;
  std::optional<bool> ValueExactMatch;
  std::optional<bool> ValueIgnoreSegment;
  std::optional<bool> ValueNormalize;
  std::optional<bool> ValueRecursive;
  std::optional<bool> ValueWildcard;
  std::optional<bool> UseXForwardForHeaders;

  FIELDS(FIELD(Name, "name").OmitEmpty(), FIELD(NameCase, "nameCase").OmitEmpty(),
         FIELD(NameWildcard, "nameWildcard").OmitEmpty(), FIELD(PositiveMatch, "positiveMatch"), FIELD(Type, "type"),
         FIELD(Value, "value").OmitEmpty(), FIELD(ValueCase, "valueCase").OmitEmpty(),
         FIELD(ValueExactMatch, "valueExactMatch").OmitEmpty(),
         FIELD(ValueIgnoreSegment, "valueIgnoreSegment").OmitEmpty(),
         FIELD(ValueNormalize, "valueNormalize").OmitEmpty(), FIELD(ValueRecursive, "valueRecursive").OmitEmpty(),
         FIELD(ValueWildcard, "valueWildcard").OmitEmpty(),
         FIELD(UseXForwardForHeaders, "useXForwardForHeaders").OmitEmpty());
};

// One custom rule as the answers give it. Its ID travels only in the answer to a create, the one place where the new
// rule's ID is read; any other answer leaves it alone, as a caller has it from its request.
template <bool kWithID>
struct CustomRuleAnswer {
  int64_t ID = 0;
  std::string Name;
  std::string Description;
  int Version = 0;
  bool RuleActivated = false;
  bool Structured = false;
  std::optional<std::vector<std::string>> Tag;
  std::optional<std::vector<CustomRuleCondition>> Conditions;
  std::optional<CustomRuleEffectivePeriod> EffectiveTimePeriod;
  int SamplingRate = 0;
  std::optional<RawJson> LoggingOptions;
  std::string Operation;

  template <class Self>
  static std::vector<record::Field> DeclareFields() {
    std::vector<record::Field> fields = {FIELD(Name, "name"),
                                         FIELD(Description, "description").OmitEmpty(),
                                         FIELD(Tag, "tag"),
                                         FIELD(Conditions, "conditions"),
                                         FIELD(EffectiveTimePeriod, "effectiveTimePeriod").OmitEmpty(),
                                         FIELD(SamplingRate, "samplingRate").OmitEmpty(),
                                         FIELD(LoggingOptions, "loggingOptions").OmitEmpty(),
                                         FIELD(Operation, "operation").OmitEmpty()};
    if (kWithID) fields.insert(fields.begin(), FIELD(ID, "id").OmitEmpty());
    return fields;
  }
};

struct UpdateCustomRuleResponse : GetCustomRuleResponse {};
struct RemoveCustomRuleResponse : GetCustomRuleResponse {};

struct CustomRuleSummary {
  int64_t ID = 0;
  std::string Link;
  std::string Name;
  std::string Status;  // "unused" when the rule is neither active nor in use.
  int Version = 0;
  std::optional<CustomRuleEffectivePeriod> EffectiveTimePeriod;
  std::optional<int> SamplingRate;

  FIELDS(FIELD(ID, "id"), FIELD(Link, "link"), FIELD(Name, "name"), FIELD(Status, "status"), FIELD(Version, "version"),
         FIELD(EffectiveTimePeriod, "effectiveTimePeriod").OmitEmpty(),
         FIELD(SamplingRate, "samplingRate").OmitEmpty());
};

struct GetCustomRulesResponse {
  std::optional<std::vector<CustomRuleSummary>> CustomRules;

  FIELDS(FIELD(CustomRules, "customRules"));
};

struct GetCustomRuleRequest {
  int64_t ConfigID = 0;
  int64_t ID = 0;

  FIELDS(FIELD(ConfigID, "configid").OmitEmpty().Required(), FIELD(ID, "id").OmitEmpty().Required());
};

using RemoveCustomRuleRequest = GetCustomRuleRequest;

// ID picks the rules of that ID; 0 keeps them all.
struct GetCustomRulesRequest {
  int64_t ConfigID = 0;
  int64_t ID = 0;

  FIELDS(FIELD(ConfigID, "configid").OmitEmpty().Required());
};

// The payload is the rule, sent as it stands. Version is not used.
struct CreateCustomRuleRequest {
  int64_t ConfigID = 0;
  int Version = 0;
  RawJson JsonPayloadRaw;

  FIELDS(FIELD(ConfigID, "configid").OmitEmpty().Required(), FIELD(Version, "version").OmitEmpty());
};

struct UpdateCustomRuleRequest {
  int64_t ConfigID = 0;
  int64_t ID = 0;
  int Version = 0;
  RawJson JsonPayloadRaw;

  FIELDS(FIELD(ConfigID, "configid").OmitEmpty().Required(), FIELD(ID, "id").OmitEmpty().Required(),
         FIELD(Version, "version").OmitEmpty());
};

// Custom rule actions.

struct GetCustomRuleActionResponse {
  std::string Action;
  bool CanUseAdvancedActions = false;
  std::string Link;
  std::string Name;
  int64_t RuleID = 0;

  FIELDS(FIELD(Action, "action").OmitEmpty(), FIELD(CanUseAdvancedActions, "canUseAdvancedActions").OmitEmpty(),
         FIELD(Link, "link").OmitEmpty(), FIELD(Name, "name").OmitEmpty(), FIELD(RuleID, "ruleId").OmitEmpty());
};

// The answer is a list, not an object.
struct GetCustomRuleActionsResponse : std::vector<GetCustomRuleActionResponse> {};

struct UpdateCustomRuleActionResponse {
  std::string Action;
  bool CanUseAdvancedActions = false;
  std::string Link;
  std::string Name;
  int64_t RuleID = 0;

  FIELDS(FIELD(Action, "action"), FIELD(CanUseAdvancedActions, "canUseAdvancedActions"), FIELD(Link, "link"),
         FIELD(Name, "name"), FIELD(RuleID, "ruleId"));
};

// RuleID picks the rule; for the list, 0 keeps them all.
struct GetCustomRuleActionRequest {
  int64_t ConfigID = 0;
  int Version = 0;
  std::string PolicyID;
  int64_t RuleID = 0;

  FIELDS(FIELD(ConfigID, "configId").Required(), FIELD(Version, "version").Required(),
         FIELD(PolicyID, "policyId").Required(), FIELD(RuleID, "ruleId"));
};

using GetCustomRuleActionsRequest = GetCustomRuleActionRequest;

struct UpdateCustomRuleActionRequest {
  int64_t ConfigID = 0;
  int Version = 0;
  std::string PolicyID;
  int64_t RuleID = 0;
  std::string Action;

  FIELDS(FIELD(ConfigID).Required(), FIELD(Version).Required(), FIELD(PolicyID).Required(),
         FIELD(RuleID).Required().ReportAs("ID"), FIELD(Action, "action"));
};

}  // namespace orbisk::appsec
