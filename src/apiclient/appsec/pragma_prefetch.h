// Three more advanced settings of a configuration version, each read and written: PII learning, what is done with
// the Pragma header (overridden per policy when PolicyID is set), and prefetch requests.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "apiclient/appsec/config_version.h"
#include "base/error.h"
#include "base/record.h"

namespace orbisk::appsec {

// PII learning, at the configuration level only.

// Around the failures of the two PII-learning operations that come before an answer.
inline constexpr Sentinel ErrHTTPRequestBuild{"HTTP request failure"};
inline constexpr Sentinel ErrAPICallFailed{"API call failure"};

struct GetAdvancedSettingsPIILearningRequest {
  appsec::ConfigVersion ConfigVersion;

  FIELDS(EMBED(ConfigVersion));
};

struct UpdateAdvancedSettingsPIILearningRequest {
  appsec::ConfigVersion ConfigVersion;
  bool EnablePIILearning = false;

  FIELDS(EMBED(ConfigVersion), FIELD(EnablePIILearning, "enablePiiLearning"));
};

// Also the body of the write, which carries nothing else.
struct AdvancedSettingsPIILearningResponse {
  bool EnablePIILearning = false;

  FIELDS(FIELD(EnablePIILearning, "enablePiiLearning"));
};

// The Pragma header.

struct GetAdvancedSettingsPragmaRequest {
  int64_t ConfigID = 0;
  int Version = 0;
  std::string PolicyID;
  std::string Group;

  FIELDS(FIELD(ConfigID).Required(), FIELD(Version).Required(), FIELD(Group, "group"));
};

// A condition under which the header is left alone. All its members are always written.
struct ExcludeCondition {
  std::string Type;
  bool PositiveMatch = false;
  std::string Header;
  std::optional<std::vector<std::string>> Value;
  std::string Name;
  bool ValueCase = false;
  bool ValueWildcard = false;
  bool UseHeaders = false;

  FIELDS(FIELD(Type, "type"), FIELD(PositiveMatch, "positiveMatch"), FIELD(Header, "header"), FIELD(Value, "value"),
         FIELD(Name, "name"), FIELD(ValueCase, "valueCase"), FIELD(ValueWildcard, "valueWildcard"),
         FIELD(UseHeaders, "useHeaders"));
};

struct GetAdvancedSettingsPragmaResponse {
  std::string Action;
  std::string ConditionOperator;
  std::vector<appsec::ExcludeCondition> ExcludeCondition;

  FIELDS(FIELD(Action, "action").OmitEmpty(), FIELD(ConditionOperator, "conditionOperator").OmitEmpty(),
         FIELD(ExcludeCondition, "excludeCondition").OmitEmpty());
};

// The payload is the settings, sent as they stand.
struct UpdateAdvancedSettingsPragmaRequest {
  int64_t ConfigID = 0;
  int Version = 0;
  std::string PolicyID;
  RawJson JsonPayloadRaw;

  FIELDS(FIELD(ConfigID).Required(), FIELD(Version).Required());
};

struct UpdateAdvancedSettingsPragmaResponse {
  std::string Action;
  std::string ConditionOperator;
  std::optional<std::vector<appsec::ExcludeCondition>> ExcludeCondition;

  FIELDS(FIELD(Action, "action"), FIELD(ConditionOperator, "conditionOperator"),
         FIELD(ExcludeCondition, "excludeCondition"));
};

// Prefetch, at the configuration level only.

using GetAdvancedSettingsPrefetchRequest = GetAdvancedSettingsPragmaRequest;

struct GetAdvancedSettingsPrefetchResponse {
  bool AllExtensions = false;
  bool EnableAppLayer = false;
  bool EnableRateControls = false;
  std::vector<std::string> Extensions;

  FIELDS(FIELD(AllExtensions, "allExtensions"), FIELD(EnableAppLayer, "enableAppLayer"),
         FIELD(EnableRateControls, "enableRateControls"), FIELD(Extensions, "extensions").OmitEmpty());
};

struct UpdateAdvancedSettingsPrefetchResponse : GetAdvancedSettingsPrefetchResponse {};

struct UpdateAdvancedSettingsPrefetchRequest {
  int64_t ConfigID = 0;
  int Version = 0;
  bool AllExtensions = false;
  bool EnableAppLayer = false;
  bool EnableRateControls = false;
  std::vector<std::string> Extensions;

  FIELDS(FIELD(ConfigID).Required(), FIELD(Version).Required(), FIELD(AllExtensions, "allExtensions"),
         FIELD(EnableAppLayer, "enableAppLayer"), FIELD(EnableRateControls, "enableRateControls"),
         FIELD(Extensions, "extensions").OmitEmpty());
};

}  // namespace orbisk::appsec
