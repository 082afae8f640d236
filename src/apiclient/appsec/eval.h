// The evaluation of a rule set beside the one in production: its status, and the actions and exceptions of its rules.
// Its groups take the attack-group records, and its penalty box the penalty-box records.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "apiclient/appsec/penalty_box.h"
#include "apiclient/appsec/rule.h"
#include "apiclient/appsec/waf_mode.h"
#include "base/record.h"

namespace orbisk::appsec {

// The status of an evaluation is read from the policy's mode. An update sends only Eval, the step ("START", "STOP",
// "RESTART", "UPDATE" or "COMPLETE").
using GetEvalRequest = GetWAFModeRequest;
using GetEvalsRequest = GetWAFModeRequest;
using UpdateEvalRequest = GetWAFModeRequest;
using RemoveEvalRequest = GetWAFModeRequest;
struct GetEvalResponse : GetWAFModeResponse {};
struct GetEvalsResponse : GetWAFModeResponse {};

struct UpdateEvalResponse {
  std::string Current;
  std::string Eval;
  std::string Mode;

  FIELDS(FIELD(Current, "current"), FIELD(Eval, "eval"), FIELD(Mode, "mode"));
};

struct RemoveEvalResponse : UpdateEvalResponse {};

// The rules under evaluation take the records of the rules in production. This request is never sent: its rule ID
// goes into the path.
struct GetEvalRuleRequest {
  int64_t ConfigID = 0;
  int Version = 0;
  std::string PolicyID;
  int64_t RuleID = 0;

  FIELDS(FIELD(ConfigID).Required(), FIELD(Version).Required(), FIELD(PolicyID).Required(),
         FIELD(RuleID, "ruleId").Required());
};
using GetEvalRulesRequest = GetRulesRequest;
using UpdateEvalRuleRequest = UpdateRuleRequest;
struct GetEvalRuleResponse : GetRuleResponse {};
struct UpdateEvalRuleResponse : GetRuleResponse {};

struct GetEvalRulesResponse {
  std::vector<RuleAction> Rules;

  FIELDS(FIELD(Rules, "evalRuleActions").OmitEmpty());
};

}  // namespace orbisk::appsec
