// A rule tree. Stored state holds these records as JSON, so the order of their fields must not change.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/record.h"

namespace orbisk::propctl {

using RuleOptionsMap = std::map<std::string, Json, std::less<>>;

// A behaviour or a criterion.
struct RuleBehavior {
  bool Locked = false;
  std::string Name;
  std::optional<RuleOptionsMap> Options;  // Written as null when absent, and as {} when empty.
  std::string UUID;
  std::string TemplateUuid;

  FIELDS(FIELD(Locked, "locked").OmitEmpty(), FIELD(Name, "name"), FIELD(Options, "options"),
         FIELD(UUID, "uuid").OmitEmpty(), FIELD(TemplateUuid, "templateUuid").OmitEmpty());
};

struct RuleCustomOverride {
  std::string Name;
  std::string OverrideID;

  FIELDS(FIELD(Name, "name").Required(), FIELD(OverrideID, "overrideId").Required());
};

struct RuleOptions {
  bool IsSecure = false;

  FIELDS(FIELD(IsSecure, "is_secure").OmitEmpty());
};

struct RuleVariable {
  std::optional<std::string> Description;
  bool Hidden = false;
  std::string Name;
  bool Sensitive = false;
  std::optional<std::string> Value;

  FIELDS(FIELD(Description, "description"), FIELD(Hidden, "hidden"), FIELD(Name, "name").Required(),
         FIELD(Sensitive, "sensitive"), FIELD(Value, "value").Present());
};

// One rule: the root of a tree, or any below it.
struct Rules {
  std::string AdvancedOverride;
  std::vector<RuleBehavior> Behaviors;
  std::vector<Rules> Children;
  std::string Comments;
  std::vector<RuleBehavior> Criteria;
  bool CriteriaLocked = false;
  std::optional<RuleCustomOverride> CustomOverride;
  std::string Name;
  RuleOptions Options;
  std::string UUID;
  std::string TemplateUuid;
  std::string TemplateLink;
  std::vector<RuleVariable> Variables;
  std::string CriteriaMustSatisfy;

  FIELDS(FIELD(AdvancedOverride, "advancedOverride").OmitEmpty(), FIELD(Behaviors, "behaviors").OmitEmpty(),
         FIELD(Children, "children").OmitEmpty().Nested(), FIELD(Comments, "comments").OmitEmpty(),
         FIELD(Criteria, "criteria").OmitEmpty(), FIELD(CriteriaLocked, "criteriaLocked").OmitEmpty(),
         FIELD(CustomOverride, "customOverride").OmitEmpty().Nested(), FIELD(Name, "name").Required(),
         FIELD(Options, "options"), FIELD(UUID, "uuid").OmitEmpty(), FIELD(TemplateUuid, "templateUuid").OmitEmpty(),
         FIELD(TemplateLink, "templateLink").OmitEmpty(), FIELD(Variables, "variables").OmitEmpty().Nested(),
         FIELD(CriteriaMustSatisfy, "criteriaMustSatisfy").OmitEmpty());
};

struct RulesUpdate {
  std::string Comments;
  propctl::Rules Rules;

  FIELDS(FIELD(Comments, "comments").OmitEmpty(), FIELD(Rules, "rules").Nested());
};

}  // namespace orbisk::propctl
