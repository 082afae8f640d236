// Four advanced settings of a configuration version, each overridden per policy when PolicyID is set: logging,
// attack payload logging, evasive path match and the request body inspection limit. Each is read, written, and
// reset by a write of the values given for it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/record.h"

namespace orbisk::appsec {

// What is logged of a request or response body; "ATTACK_PAYLOAD" resets it.
using AttackPayloadType = std::string;

// "default", or a number of kilobytes as text.
using RequestBodySizeLimit = std::string;

// Logging.

struct GetAdvancedSettingsLoggingRequest {
  int64_t ConfigID = 0;
  int Version = 0;
  std::string PolicyID;

  FIELDS(FIELD(ConfigID).Required(), FIELD(Version).Required());
};

// The payload is the settings, sent as they stand.
struct UpdateAdvancedSettingsLoggingRequest {
  int64_t ConfigID = 0;
  int Version = 0;
  std::string PolicyID;
  RawJson JsonPayloadRaw;

  FIELDS(FIELD(ConfigID).Required(), FIELD(Version).Required());
};

struct RemoveAdvancedSettingsLoggingRequest {
  int64_t ConfigID = 0;
  int Version = 0;
  std::string PolicyID;
  bool Override = false;
  bool AllowSampling = false;

  FIELDS(FIELD(ConfigID).Required(), FIELD(Version).Required(), FIELD(Override, "override"),
         FIELD(AllowSampling, "allowSampling"));
};

// A section of what is logged, its type always written. The write's answers have three of them.
struct AdvancedSettingsCookies {
  std::string Type;
  std::vector<std::string> Values;

  FIELDS(FIELD(Type, "type"), FIELD(Values, "values").OmitEmpty());
};

struct AdvancedSettingsCustomHeaders {
  std::string Type;
  std::vector<std::string> Values;

  FIELDS(FIELD(Type, "type").OmitEmpty(), FIELD(Values, "values").OmitEmpty());
};

using AdvancedSettingsStandardHeaders = AdvancedSettingsCustomHeaders;

// The read keeps the override flag as it came and leaves out the sections that the platform leaves out.
struct GetAdvancedSettingsLoggingResponse {
  RawJson Override;
  bool AllowSampling = false;
  std::optional<AdvancedSettingsCookies> Cookies;
  std::optional<AdvancedSettingsCustomHeaders> CustomHeaders;
  std::optional<AdvancedSettingsStandardHeaders> StandardHeaders;

  FIELDS(FIELD(Override, "override").OmitEmpty(), FIELD(AllowSampling, "allowSampling"),
         FIELD(Cookies, "cookies").OmitEmpty(), FIELD(CustomHeaders, "customHeaders").OmitEmpty(),
         FIELD(StandardHeaders, "standardHeaders").OmitEmpty());
};

struct UpdateAdvancedSettingsLoggingResponse {
  bool Override = false;
  bool AllowSampling = false;
  AdvancedSettingsCookies Cookies;
  AdvancedSettingsCookies CustomHeaders;
  AdvancedSettingsCookies StandardHeaders;

  FIELDS(FIELD(Override, "override"), FIELD(AllowSampling, "allowSampling"), FIELD(Cookies, "cookies"),
         FIELD(CustomHeaders, "customHeaders"), FIELD(StandardHeaders, "standardHeaders"));
};

struct LoggedCookies {
  std::string Type;

  FIELDS(FIELD(Type, "type"));
};

// The reset's cookies have no values.
struct RemoveAdvancedSettingsLoggingResponse {
  bool Override = false;
  bool AllowSampling = false;
  LoggedCookies Cookies;
  AdvancedSettingsCookies CustomHeaders;
  AdvancedSettingsCookies StandardHeaders;

  FIELDS(FIELD(Override, "override"), FIELD(AllowSampling, "allowSampling"), FIELD(Cookies, "cookies"),
         FIELD(CustomHeaders, "customHeaders"), FIELD(StandardHeaders, "standardHeaders"));
};

// Attack payload logging.

struct AttackPayloadLoggingRequestBody {
  AttackPayloadType Type;

  FIELDS(FIELD(Type, "type"));
};

using AttackPayloadLoggingResponseBody = AttackPayloadLoggingRequestBody;

using GetAdvancedSettingsAttackPayloadLoggingRequest = GetAdvancedSettingsLoggingRequest;

struct UpdateAdvancedSettingsAttackPayloadLoggingRequest {
  int64_t ConfigID = 0;
  int Version = 0;
  std::string PolicyID;
  RawJson JSONPayloadRaw;

  FIELDS(FIELD(ConfigID).Required(), FIELD(Version).Required());
};

// Sent whole, the addressing fields included.
struct RemoveAdvancedSettingsAttackPayloadLoggingRequest {
  int64_t ConfigID = 0;
  int Version = 0;
  std::string PolicyID;
  bool Override = false;
  bool Enabled = false;
  AttackPayloadLoggingRequestBody RequestBody;
  AttackPayloadLoggingResponseBody ResponseBody;

  FIELDS(FIELD(ConfigID, "ConfigID").Required(), FIELD(Version, "Version").Required(), FIELD(PolicyID, "PolicyID"),
         FIELD(Override, "override"), FIELD(Enabled, "enabled"), FIELD(RequestBody, "requestBody"),
         FIELD(ResponseBody, "responseBody"));
};

// Override is absent at the configuration level.
struct GetAdvancedSettingsAttackPayloadLoggingResponse {
  std::optional<bool> Override;
  bool Enabled = false;
  AttackPayloadLoggingRequestBody RequestBody;
  AttackPayloadLoggingResponseBody ResponseBody;

  FIELDS(FIELD(Override, "override").OmitEmpty(), FIELD(Enabled, "enabled"), FIELD(RequestBody, "requestBody"),
         FIELD(ResponseBody, "responseBody"));
};

struct UpdateAdvancedSettingsAttackPayloadLoggingResponse : GetAdvancedSettingsAttackPayloadLoggingResponse {};
struct RemoveAdvancedSettingsAttackPayloadLoggingResponse : GetAdvancedSettingsAttackPayloadLoggingResponse {};

// Evasive path match.

using GetAdvancedSettingsEvasivePathMatchRequest = GetAdvancedSettingsLoggingRequest;

struct GetAdvancedSettingsEvasivePathMatchResponse {
  bool EnablePathMatch = false;

  FIELDS(FIELD(EnablePathMatch, "enablePathMatch"));
};

struct UpdateAdvancedSettingsEvasivePathMatchResponse : GetAdvancedSettingsEvasivePathMatchResponse {};

struct UpdateAdvancedSettingsEvasivePathMatchRequest {
  int64_t ConfigID = 0;
  int Version = 0;
  std::string PolicyID;
  bool EnablePathMatch = false;

  FIELDS(FIELD(ConfigID).Required(), FIELD(Version).Required(), FIELD(EnablePathMatch, "enablePathMatch"));
};

// The reset always switches the match off, whatever EnablePathMatch holds.
using RemoveAdvancedSettingsEvasivePathMatchRequest = UpdateAdvancedSettingsEvasivePathMatchRequest;

struct RemoveAdvancedSettingsEvasivePathMatchResponse {
  int64_t ConfigID = 0;
  int Version = 0;
  std::string PolicyID;
  bool EnablePathMatch = false;

  FIELDS(FIELD(EnablePathMatch, "enablePathMatch"));
};

// Request body inspection limit.

using GetAdvancedSettingsRequestBodyRequest = GetAdvancedSettingsLoggingRequest;

struct GetAdvancedSettingsRequestBodyResponse {
  RequestBodySizeLimit RequestBodyInspectionLimitInKB;

  FIELDS(FIELD(RequestBodyInspectionLimitInKB, "requestBodyInspectionLimitInKB"));
};

struct UpdateAdvancedSettingsRequestBodyResponse : GetAdvancedSettingsRequestBodyResponse {};
struct RemoveAdvancedSettingsRequestBodyResponse : GetAdvancedSettingsRequestBodyResponse {};

// Sent whole, the addressing fields included; PolicyID is empty at the configuration level.
struct UpdateAdvancedSettingsRequestBodyRequest {
  int64_t ConfigID = 0;
  int Version = 0;
  std::string PolicyID;
  RequestBodySizeLimit RequestBodyInspectionLimitInKB;

  FIELDS(FIELD(ConfigID, "ConfigID").Required(), FIELD(Version, "Version").Required(), FIELD(PolicyID, "PolicyID"),
         FIELD(RequestBodyInspectionLimitInKB, "requestBodyInspectionLimitInKB"));
};

using RemoveAdvancedSettingsRequestBodyRequest = UpdateAdvancedSettingsRequestBodyRequest;

}  // namespace orbisk::appsec
