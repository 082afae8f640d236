// The web application firewall of a security policy in a configuration's export: its rule and attack-group
// actions and its evaluation, in the full layout and in the smaller one.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "apiclient/appsec/export_layout.h"
#include "apiclient/appsec/rule.h"
#include "base/record.h"

namespace orbisk::appsec {

// A rule's action. The smaller layout has no advanced exceptions.
template <ExportLayout layout>
struct ExportedRuleAction {
  std::string Action;
  int ID = 0;
  int RulesetVersionID = 0;
  std::optional<RuleConditions> Conditions;
  std::optional<AdvancedExceptions> AdvancedExceptionsList;  // Never written or read in the smaller layout.
  std::optional<RuleException> Exception;

  // Builds the table by hand where the other structs use FIELDS, because one entry depends on the
  // layout. The full table has six entries, the smaller one five.
  template <class Self>
  static std::vector<record::Field> DeclareFields() {
    std::vector<record::Field> fields = {FIELD(Action, "action"), FIELD(ID, "id"),
                                         FIELD(RulesetVersionID, "rulesetVersionId"),
                                         FIELD(Conditions, "conditions").OmitEmpty()};
    // A plain if, so both branches are compiled for both layouts; the member therefore has to
    // exist in the smaller one too, although its table does not list it. Adding the entry here
    // keeps it between the conditions and the exception.
    if (layout == ExportLayout::kFull) {
      fields.push_back(FIELD(AdvancedExceptionsList, "advancedExceptions").OmitEmpty());
    }
    fields.push_back(FIELD(Exception, "exception").OmitEmpty());
    return fields;
  }
};

using ExportRuleAction = ExportedRuleAction<ExportLayout::kFull>;
using ExportsRuleAction = ExportedRuleAction<ExportLayout::kSmaller>;

// Not a template: attack groups keep their advanced exceptions in both layouts, unlike rule
// actions. They also have exception types of their own, not the ones that rules use.
struct ExportAttackGroupAction {
  std::string Action;
  std::string Group;
  int RulesetVersionID = 0;
  std::optional<AttackGroupAdvancedExceptions> AdvancedExceptionsList;
  std::optional<AttackGroupException> Exception;

  FIELDS(FIELD(Action, "action"), FIELD(Group, "group"), FIELD(RulesetVersionID, "rulesetVersionId"),
         FIELD(AdvancedExceptionsList, "advancedExceptions").OmitEmpty(), FIELD(Exception, "exception").OmitEmpty());
};

// Unlike ExportAttackGroupAction, this takes the exception types of rules and has no ruleset
// version; the enclosing evaluation holds one version for its actions.
struct ExportEvaluationAttackGroupAction {
  std::string Action;
  std::string Group;
  std::optional<RuleException> Exception;
  std::optional<AdvancedExceptions> AdvancedExceptionsList;

  FIELDS(FIELD(Action, "action"), FIELD(Group, "group"), FIELD(Exception, "exception").OmitEmpty(),
         FIELD(AdvancedExceptionsList, "advancedExceptions").OmitEmpty());
};

// The evaluation's form of a rule action. It is the same in both layouts, so its advanced
// exceptions stay even where ExportedRuleAction drops them.
struct ExportEvaluationRuleAction {
  std::string Action;
  int ID = 0;
  std::optional<RuleConditions> Conditions;
  std::optional<RuleException> Exception;
  std::optional<AdvancedExceptions> AdvancedExceptionsList;

  FIELDS(FIELD(Action, "action"), FIELD(ID, "id"), FIELD(Conditions, "conditions").OmitEmpty(),
         FIELD(Exception, "exception").OmitEmpty(), FIELD(AdvancedExceptionsList, "advancedExceptions").OmitEmpty());
};

// The two action lists are left out when empty, but the three numbers are written even when 0.
struct WebApplicationFirewallEvaluation {
  std::vector<ExportEvaluationAttackGroupAction> AttackGroupActions;
  int EvaluationID = 0;
  int EvaluationVersion = 0;
  std::vector<ExportEvaluationRuleAction> RuleActions;
  int RulesetVersionID = 0;

  FIELDS(FIELD(AttackGroupActions, "attackGroupActions").OmitEmpty(), FIELD(EvaluationID, "evaluationId"),
         FIELD(EvaluationVersion, "evaluationVersion"), FIELD(RuleActions, "ruleActions").OmitEmpty(),
         FIELD(RulesetVersionID, "rulesetVersionId"));
};

// The firewall of a security policy, with the rule actions of its layout.
template <ExportLayout layout>
struct ExportedWebApplicationFirewall {
  // The one member whose type changes with the layout; the rest of the firewall is shared, so a
  // change to it reaches both exports.
  std::vector<ExportedRuleAction<layout>> RuleActions;
  std::vector<ExportAttackGroupAction> AttackGroupActions;
  std::optional<WebApplicationFirewallEvaluation> Evaluation;
  // Has no OmitEmpty, so the key is written even when the string is empty.
  std::string ThreatIntel;

  FIELDS(FIELD(RuleActions, "ruleActions").OmitEmpty(), FIELD(AttackGroupActions, "attackGroupActions").OmitEmpty(),
         FIELD(Evaluation, "evaluation").OmitEmpty(), FIELD(ThreatIntel, "threatIntel"));
};

using ExportWebApplicationFirewall = ExportedWebApplicationFirewall<ExportLayout::kFull>;
using ExportsWebApplicationFirewall = ExportedWebApplicationFirewall<ExportLayout::kSmaller>;

}  // namespace orbisk::appsec
