// The reputation profiles of a configuration's export, the same in both layouts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/record.h"

namespace orbisk::appsec {

struct AtomicConditionexp {
  std::optional<RawJson> CheckIps;
  std::string ClassName;
  int Index = 0;
  std::optional<RawJson> PositiveMatch;
  std::vector<std::string> Value;
  std::optional<RawJson> Name;
  bool NameCase = false;
  std::optional<RawJson> NameWildcard;
  bool ValueCase = false;
  std::optional<RawJson> ValueWildcard;
  std::vector<std::string> Host;

  FIELDS(FIELD(CheckIps, "checkIps").OmitEmpty(), FIELD(ClassName, "className").OmitEmpty(),
         FIELD(Index, "index").OmitEmpty(), FIELD(PositiveMatch, "positiveMatch").OmitEmpty(),
         FIELD(Value, "value").OmitEmpty(), FIELD(Name, "name").OmitEmpty(), FIELD(NameCase, "nameCase").OmitEmpty(),
         FIELD(NameWildcard, "nameWildcard").OmitEmpty(), FIELD(ValueCase, "valueCase").OmitEmpty(),
         FIELD(ValueWildcard, "valueWildcard").OmitEmpty(), FIELD(Host, "host").OmitEmpty());
};

using AtomicConditionsexp = std::vector<AtomicConditionexp>;

struct ConditionReputationProfile {
  std::optional<AtomicConditionsexp> AtomicConditions;
  bool CanDelete = false;
  int ConfigVersionID = 0;
  int ID = 0;
  std::string Name;
  std::optional<RawJson> PositiveMatch;
  std::string UUID;
  int64_t Version = 0;

  FIELDS(FIELD(AtomicConditions, "atomicConditions").OmitEmpty(), FIELD(CanDelete), FIELD(ConfigVersionID), FIELD(ID),
         FIELD(Name), FIELD(PositiveMatch, "positiveMatch").OmitEmpty(), FIELD(UUID), FIELD(Version));
};

struct ExportReputationProfile {
  std::optional<ConditionReputationProfile> Condition;
  std::string Context;
  std::string ContextReadable;
  bool Enabled = false;
  int ID = 0;
  std::string Name;
  std::string SharedIPHandling;
  int Threshold = 0;

  FIELDS(FIELD(Condition, "condition").OmitEmpty(), FIELD(Context, "context").OmitEmpty(), FIELD(ContextReadable),
         FIELD(Enabled), FIELD(ID, "id"), FIELD(Name, "name"), FIELD(SharedIPHandling, "sharedIpHandling"),
         FIELD(Threshold, "threshold"));
};

}  // namespace orbisk::appsec
