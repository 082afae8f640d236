// The exceptions that the platform recommends for a policy's attack groups and rules, with the evidence behind them.
// Users read the answers as JSON.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "apiclient/appsec/rule.h"
#include "base/record.h"

namespace orbisk::appsec {

// "active", "evaluation", or empty.
using RulesetType = std::string;

struct GetTuningRecommendationsRequest {
  int64_t ConfigID = 0;
  int Version = 0;
  std::string PolicyID;
  appsec::RulesetType RulesetType;

  FIELDS(FIELD(ConfigID).Required(), FIELD(Version).Required(), FIELD(PolicyID).Required(),
         FIELD(RulesetType).OneOf({"active", "evaluation"}).ListChoices(Choices::kOrEmpty));
};

struct GetAttackGroupRecommendationsRequest {
  int64_t ConfigID = 0;
  int Version = 0;
  std::string PolicyID;
  std::string Group;
  appsec::RulesetType RulesetType;

  FIELDS(FIELD(ConfigID).Required(), FIELD(Version).Required(), FIELD(PolicyID).Required(), FIELD(Group).Required(),
         FIELD(RulesetType).OneOf({"active", "evaluation"}).ListChoices(Choices::kOrEmpty));
};

struct GetRuleRecommendationsRequest {
  int64_t ConfigID = 0;
  int Version = 0;
  std::string PolicyID;
  int64_t RuleID = 0;
  appsec::RulesetType RulesetType;

  FIELDS(FIELD(ConfigID).Required(), FIELD(Version).Required(), FIELD(PolicyID).Required(), FIELD(RuleID).Required(),
         FIELD(RulesetType).OneOf({"active", "evaluation"}).ListChoices(Choices::kOrEmpty));
};

struct Evidence {
  std::vector<std::string> HostEvidences;
  std::vector<std::string> PathEvidences;
  std::vector<std::string> UserDataEvidences;

  FIELDS(FIELD(HostEvidences, "hostEvidences").OmitEmpty(), FIELD(PathEvidences, "pathEvidences").OmitEmpty(),
         FIELD(UserDataEvidences, "userDataEvidences").OmitEmpty());
};

using Evidences = std::vector<appsec::Evidence>;

struct AttackGroupRecommendation {
  std::string Description;
  std::optional<Evidences> Evidence;
  std::optional<AttackGroupException> Exception;
  std::string Group;

  FIELDS(FIELD(Description, "description").OmitEmpty(), FIELD(Evidence, "evidences").OmitEmpty(),
         FIELD(Exception, "exception").OmitEmpty(), FIELD(Group, "group").OmitEmpty());
};

// A rule's recommendation takes the same form of exception as an attack group's.
struct RuleRecommendation {
  std::string Description;
  std::optional<Evidences> Evidence;
  std::optional<AttackGroupException> Exception;
  int64_t RuleId = 0;

  FIELDS(FIELD(Description, "description").OmitEmpty(), FIELD(Evidence, "evidences").OmitEmpty(),
         FIELD(Exception, "exception").OmitEmpty(), FIELD(RuleId, "ruleId").OmitEmpty());
};

struct GetAttackGroupRecommendationsResponse : AttackGroupRecommendation {};
struct GetRuleRecommendationsResponse : RuleRecommendation {};

// The period is always written, a time never set as the first instant of year 1.
struct GetTuningRecommendationsResponse {
  std::vector<AttackGroupRecommendation> AttackGroupRecommendations;
  std::vector<RuleRecommendation> RuleRecommendations;
  Time EvaluationPeriodStart;
  Time EvaluationPeriodEnd;

  FIELDS(FIELD(AttackGroupRecommendations, "attackGroupRecommendations").OmitEmpty(),
         FIELD(RuleRecommendations, "ruleRecommendations").OmitEmpty(),
         FIELD(EvaluationPeriodStart, "evaluationPeriodStart").OmitEmpty(),
         FIELD(EvaluationPeriodEnd, "evaluationPeriodEnd").OmitEmpty());
};

}  // namespace orbisk::appsec
