// The rulesets of a configuration's export, the same in both layouts.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/record.h"
#include "base/time.h"

namespace orbisk::appsec {

// Just the attack groups are left out when empty; false flags and zero scores are written.
struct ExportRulesetRule {
  int ID = 0;
  bool InspectRequestBody = false;
  bool InspectResponseBody = false;
  bool Outdated = false;
  int RuleVersion = 0;
  int Score = 0;
  std::string Tag;
  std::string Title;
  std::vector<std::string> AttackGroups;

  FIELDS(FIELD(ID, "id"), FIELD(InspectRequestBody, "inspectRequestBody"),
         FIELD(InspectResponseBody, "inspectResponseBody"), FIELD(Outdated, "outdated"),
         FIELD(RuleVersion, "ruleVersion"), FIELD(Score, "score"), FIELD(Tag, "tag"), FIELD(Title, "title"),
         FIELD(AttackGroups, "attackGroups").OmitEmpty());
};

using RulesetsRules = std::vector<ExportRulesetRule>;

// A threshold of 0 is an int's empty value and is left out. Reading such an entry back gives 0
// again, the default, so a missing threshold and a threshold of 0 cannot be told apart.
struct ExportRulesetAttackGroup {
  std::string Group;
  std::string GroupName;
  int Threshold = 0;

  FIELDS(FIELD(Group, "group"), FIELD(GroupName, "groupName"), FIELD(Threshold, "threshold").OmitEmpty());
};

// Unlike the dates of a rate policy, ReleaseDate has a key. Rules is optional while AttackGroups
// is a plain list, so test Rules before going through it.
struct ExportRuleset {
  int ID = 0;
  int RulesetVersionID = 0;
  std::string Type;
  Time ReleaseDate;
  std::optional<RulesetsRules> Rules;
  std::vector<ExportRulesetAttackGroup> AttackGroups;

  FIELDS(FIELD(ID, "id"), FIELD(RulesetVersionID, "rulesetVersionId"), FIELD(Type, "type"),
         FIELD(ReleaseDate, "releaseDate"), FIELD(Rules, "rules").OmitEmpty(),
         FIELD(AttackGroups, "attackGroups").OmitEmpty());
};

}  // namespace orbisk::appsec
