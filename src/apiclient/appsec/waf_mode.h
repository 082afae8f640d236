// Three small settings of a policy's firewall: its mode, the upgrade of its rule set, and threat intelligence. The
// client checks none of their values.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/record.h"

namespace orbisk::appsec {

// A policy's mode and the evaluation beside it, as every request that reads or sets them names them (the evaluation's
// in eval.h too). A read sends none of Current, Mode and Eval; an update sends only the one that it sets.
struct GetWAFModeRequest {
  int64_t ConfigID = 0;
  int Version = 0;
  std::string PolicyID;
  std::string Current;
  std::string Mode;
  std::string Eval;

  FIELDS(FIELD(ConfigID).Required(), FIELD(Version).Required(), FIELD(PolicyID).Required(), FIELD(Current, "current"),
         FIELD(Mode, "mode"), FIELD(Eval, "eval"));
};
using GetWAFModesRequest = GetWAFModeRequest;
using UpdateWAFModeRequest = GetWAFModeRequest;

// The mode, the rule set in use, and the one under evaluation with when its evaluation ends.
struct GetWAFModeResponse {
  std::string Current;
  std::string Mode;
  std::string Eval;
  std::string Evaluating;
  std::string Expires;

  FIELDS(FIELD(Current, "current").OmitEmpty(), FIELD(Mode, "mode").OmitEmpty(), FIELD(Eval, "eval").OmitEmpty(),
         FIELD(Evaluating, "evaluating").OmitEmpty(), FIELD(Expires, "expires").OmitEmpty());
};

struct GetWAFModesResponse : GetWAFModeResponse {};

struct UpdateWAFModeResponse {
  std::string Current;
  std::string Mode;

  FIELDS(FIELD(Current, "current"), FIELD(Mode, "mode"));
};

struct GetRuleUpgradeRequest {
  int64_t ConfigID = 0;
  int Version = 0;
  std::string PolicyID;

  FIELDS(FIELD(ConfigID).Required(), FIELD(Version).Required(), FIELD(PolicyID).Required());
};

struct RuleTitle {
  int64_t ID = 0;
  std::string Title;

  FIELDS(FIELD(ID, "id").OmitEmpty(), FIELD(Title, "title").OmitEmpty());
};

using RuleData = std::vector<RuleTitle>;

struct RuleGroup {
  int64_t Group = 0;
  std::string GroupName;

  FIELDS(FIELD(Group, "group").OmitEmpty(), FIELD(GroupName, "groupName").OmitEmpty());
};

using GroupData = std::vector<RuleGroup>;

// What moving from one rule set to another deletes, adds and changes.
struct RulesetUpdateData {
  std::optional<RuleData> DeletedRules;
  std::optional<RuleData> NewRules;
  std::optional<RuleData> UpdatedRules;
  std::optional<GroupData> DeletedAttackGroups;
  std::optional<GroupData> UpdatedAttackGroups;
  std::optional<GroupData> NewAttackGroups;

  FIELDS(FIELD(DeletedRules, "deletedRules").OmitEmpty(), FIELD(NewRules, "newRules").OmitEmpty(),
         FIELD(UpdatedRules, "updatedRules").OmitEmpty(), FIELD(DeletedAttackGroups, "deletedAttackGroups").OmitEmpty(),
         FIELD(UpdatedAttackGroups, "updatedAttackGroups").OmitEmpty(),
         FIELD(NewAttackGroups, "newAttackGroups").OmitEmpty());
};

struct GetRuleUpgradeResponse {
  std::string Current;
  std::string Evaluating;
  std::string Latest;
  std::optional<RulesetUpdateData> ZRSToEvalUpdates;
  std::optional<RulesetUpdateData> EvalToEvalUpdates;
  std::optional<RulesetUpdateData> ZRSToLatestUpdates;

  FIELDS(FIELD(Current, "current").OmitEmpty(), FIELD(Evaluating, "evaluating").OmitEmpty(),
         FIELD(Latest, "latest").OmitEmpty(), FIELD(ZRSToEvalUpdates, "ZRSToEvalUpdates").OmitEmpty(),
         FIELD(EvalToEvalUpdates, "EvalToEvalUpdates").OmitEmpty(),
         FIELD(ZRSToLatestUpdates, "ZRSToLatestUpdates").OmitEmpty());
};

struct UpdateRuleUpgradeRequest {
  int64_t ConfigID = 0;
  int Version = 0;
  std::string PolicyID;
  bool Upgrade = false;
  std::string Mode;  // For policies on the beta: "QVE_AUTO" or "QVE_MANUAL".

  FIELDS(FIELD(ConfigID).Required(), FIELD(Version).Required(), FIELD(PolicyID).Required(), FIELD(Upgrade, "upgrade"),
         FIELD(Mode, "mode").OmitEmpty());
};

struct UpdateRuleUpgradeResponse {
  std::string Current;
  std::string Mode;
  std::string Eval;

  FIELDS(FIELD(Current, "current"), FIELD(Mode, "mode"), FIELD(Eval, "eval"));
};

struct GetThreatIntelRequest {
  int64_t ConfigID = 0;
  int Version = 0;
  std::string PolicyID;

  FIELDS(FIELD(ConfigID).Required(), FIELD(Version).Required(), FIELD(PolicyID).Required());
};

struct GetThreatIntelResponse {
  std::string ThreatIntel;  // "on" or "off".

  FIELDS(FIELD(ThreatIntel, "threatIntel").OmitEmpty());
};

struct UpdateThreatIntelResponse : GetThreatIntelResponse {};

struct UpdateThreatIntelRequest {
  int64_t ConfigID = 0;
  int Version = 0;
  std::string PolicyID;
  std::string ThreatIntel;

  FIELDS(FIELD(ConfigID).Required(), FIELD(Version).Required(), FIELD(PolicyID).Required(),
         FIELD(ThreatIntel, "threatIntel"));
};

}  // namespace orbisk::appsec
