// What a configuration's export says of logging and request inspection: the configuration's advanced options, and
// a security policy's overrides of them.
#pragma once

#include <optional>
#include <string>

#include "apiclient/appsec/advanced_settings.h"
#include "apiclient/appsec/pragma_prefetch.h"
#include "base/record.h"

namespace orbisk::appsec {

// Which headers or cookies are logged.
using ExportHeaderSelection = AdvancedSettingsCookies;

// A policy's own logging settings. They have the members of Loggingexp plus Override, and a member
// added to one usually has to be weighed for the other.
struct LoggingOverridesexp {
  bool AllowSampling = false;
  ExportHeaderSelection Cookies;
  ExportHeaderSelection CustomHeaders;
  bool Override = false;
  ExportHeaderSelection StandardHeaders;

  // No field here is marked OmitEmpty, so a false flag is still written out.
  FIELDS(FIELD(AllowSampling, "allowSampling"), FIELD(Cookies, "cookies"), FIELD(CustomHeaders, "customHeaders"),
         FIELD(Override, "override"), FIELD(StandardHeaders, "standardHeaders"));
};

// Keeps the type one level down, as the document has it: a Type of "X" is written as {"type":
// "X"}, not as a bare string.
struct ExportBodyType {
  std::string Type;

  FIELDS(FIELD(Type, "type"));
};

struct AttackPayloadLoggingOverrides {
  bool Enabled = false;
  ExportBodyType RequestBody;
  ExportBodyType ResponseBody;
  bool Override = false;

  FIELDS(FIELD(Enabled, "enabled"), FIELD(RequestBody, "requestBody"), FIELD(ResponseBody, "responseBody"),
         FIELD(Override, "override"));
};

struct EvasivePathMatchexp {
  bool EnablePathMatch = false;

  // The key is "enabled", not the member's name.
  FIELDS(FIELD(EnablePathMatch, "enabled"));
};

struct RequestBody {
  // Held as text, so a limit that comes as a JSON string goes back as one. Code that needs a
  // number has to parse it.
  std::string RequestBodyInspectionLimitInKB;

  FIELDS(FIELD(RequestBodyInspectionLimitInKB, "requestBodyInspectionLimitInKB"));
};

// Of the whole configuration.

struct Loggingexp {
  bool AllowSampling = false;
  ExportHeaderSelection Cookies;
  ExportHeaderSelection CustomHeaders;
  ExportHeaderSelection StandardHeaders;

  FIELDS(FIELD(AllowSampling, "allowSampling"), FIELD(Cookies, "cookies"), FIELD(CustomHeaders, "customHeaders"),
         FIELD(StandardHeaders, "standardHeaders"));
};

struct AttackPayloadLogging {
  bool Enabled = false;
  ExportBodyType RequestBody;
  ExportBodyType ResponseBody;

  FIELDS(FIELD(Enabled, "enabled"), FIELD(RequestBody, "requestBody"), FIELD(ResponseBody, "responseBody"));
};

using ExportPrefetch = GetAdvancedSettingsPrefetchResponse;

struct PIILearningexp {
  bool EnablePIILearning = false;

  FIELDS(FIELD(EnablePIILearning, "enabled"));
};

// The sections marked OmitEmpty vanish from the output when the export did not have them. Logging,
// AttackPayloadLogging and Prefetch lack that mark, so their keys stay.
struct AdvancedOptionsexp {
  std::optional<Loggingexp> Logging;
  // The type is qualified because the member has the same name; unqualified, the name would change
  // its meaning within the class, which compilers may reject. RequestBody below needs the same.
  std::optional<appsec::AttackPayloadLogging> AttackPayloadLogging;
  std::optional<EvasivePathMatchexp> EvasivePathMatch;
  ExportPrefetch Prefetch;
  std::optional<GetAdvancedSettingsPragmaResponse> PragmaHeader;
  std::optional<appsec::RequestBody> RequestBody;
  std::optional<PIILearningexp> PIILearning;

  FIELDS(FIELD(Logging, "logging"), FIELD(AttackPayloadLogging, "attackPayloadLogging"),
         FIELD(EvasivePathMatch, "evasivePathMatch").OmitEmpty(), FIELD(Prefetch, "prefetch"),
         FIELD(PragmaHeader, "pragmaHeader").OmitEmpty(), FIELD(RequestBody, "requestBody").OmitEmpty(),
         FIELD(PIILearning, "piiLearning").OmitEmpty());
};

}  // namespace orbisk::appsec
