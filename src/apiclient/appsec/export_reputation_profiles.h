// The reputation profiles of a configuration's export, the same in both layouts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "apiclient/appsec/reputation.h"
#include "base/record.h"

namespace orbisk::appsec {

using AtomicConditionexp = AtomicConditionOf<int, std::optional<RawJson>>;

using AtomicConditionsexp = std::vector<AtomicConditionexp>;

// Just the atomic conditions and PositiveMatch have a key; the other six members are declared
// without one. PositiveMatch is raw JSON here, not the bool that rate policies use.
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

// ContextReadable and Enabled have no key, so Enabled is not to be taken as the profile's state in
// the export. The condition and the context are left out when empty, while the threshold and the
// shared IP handling are written even when 0 or empty.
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
