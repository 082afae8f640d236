// The multi-CDN settings of a configuration, and the keys and providers that they may name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/record.h"

namespace orbisk::tiercache {

// Beacons of diagnostics data for the operations centre.
struct SWDK {
  std::string ConditionalSamplingFrequency;
  bool Enabled = false;
  std::string ForwardType;
  std::string RequestType;
  std::string SamplingFrequency;

  // The condition that Setting gives to When. It takes the record as an argument because the rules
  // are built without an instance.
  static bool IsEnabled(const SWDK& beacons) { return beacons.Enabled; }

  // The rules that the four text settings share. With Enabled true, an empty ForwardType is
  // refused; with Enabled false it may stay empty and is left out of the JSON. The choices differ
  // for each field and are passed in.
  static record::Field Setting(record::Field field, std::initializer_list<std::string_view> choices) {
    return field.OmitEmpty().Required().When(IsEnabled).OneOf(choices).ListChoices();
  }

  FIELDS(Setting(FIELD(ConditionalSamplingFrequency, "conditionalSamplingFrequency"), {"ZERO", "ONE_TENTH"}),
         FIELD(Enabled, "enabled"),
         Setting(FIELD(ForwardType, "forwardType"), {"ORIGIN_ONLY", "MIDGRESS_ONLY", "ORIGIN_AND_MIDGRESS"}),
         Setting(FIELD(RequestType, "requestType"), {"EDGE_ONLY", "EDGE_AND_MIDGRESS"}),
         Setting(FIELD(SamplingFrequency, "samplingFrequency"), {"ZERO", "ONE_TENTH"}));
};

struct CDNAuthKey {
  std::string AuthKeyName;
  std::string ExpiryDate;
  std::string HeaderName;
  // Either empty, and then left out, or exactly 24 characters long, since Length gets the same
  // number for both ends.
  std::string Secret;

  FIELDS(FIELD(AuthKeyName, "authKeyName").Required(), FIELD(ExpiryDate, "expiryDate").OmitEmpty(),
         FIELD(HeaderName, "headerName").OmitEmpty(), FIELD(Secret, "secret").OmitEmpty().Length(24, 24).Secret());
};

struct CDN {
  // Being optional matters here: validateCDNs asks only whether this or IPACLCIDRs is set. An
  // empty list therefore passes, while leaving both unset fails.
  std::optional<std::vector<CDNAuthKey>> CDNAuthKeys;
  std::string CDNCode;
  // Has no OmitEmpty, unlike HTTPSOnly, so false is written out too.
  bool Enabled = false;
  bool HTTPSOnly = false;
  std::optional<std::vector<std::string>> IPACLCIDRs;

  FIELDS(FIELD(CDNAuthKeys, "cdnAuthKeys").OmitBlank().Nested(), FIELD(CDNCode, "cdnCode").Required(),
         FIELD(Enabled, "enabled"), FIELD(HTTPSOnly, "httpsOnly").OmitEmpty(),
         FIELD(IPACLCIDRs, "ipAclCidrs").OmitBlank());
};

// Each needs a means of authentication, for which an empty list counts, and one must be enabled.
Status validateCDNs(const std::optional<std::vector<CDN>>& cdns);

struct LogPipes {
  std::optional<std::vector<int64_t>> LogPipeIDs;
  bool Enabled = false;
  // Left out when unset. A rate of 101 is refused with "value '101' is invalid. Must be between 1
  // and 100".
  std::optional<int64_t> SamplingRate;

  FIELDS(FIELD(LogPipeIDs, "logPipeIds").OmitBlank(), FIELD(Enabled, "enabled"),
         FIELD(SamplingRate, "samplingRate")
             .OmitEmpty()
             .Min(1)
             .Max(100)
             .Message("value '{}' is invalid. Must be between 1 and 100"));
};

struct Origin {
  std::string Hostname;
  std::string OriginID;
  int64_t PropertyID = 0;

  FIELDS(FIELD(Hostname, "hostname").Required(), FIELD(OriginID, "originId").Required(),
         FIELD(PropertyID, "propertyId").Required());
};

struct MultiCDNSettings {
  // Required although the type is optional: the optional tells a part that was never given, which
  // is refused, from one that is there with Enabled false.
  std::optional<tiercache::SWDK> SWDK;
  // Has no Required, because validateCDNs itself refuses an unset list, with "cannot be blank".
  std::optional<std::vector<CDN>> CDNs;
  std::optional<tiercache::LogPipes> LogPipes;
  bool EnableSoftAlerts = false;
  std::vector<Origin> Origins;

  FIELDS(FIELD(SWDK, "swdk").Required(), FIELD(CDNs, "cdns").Check(validateCDNs),
         FIELD(LogPipes, "logPipes").Required(), FIELD(EnableSoftAlerts, "enableSoftAlerts").OmitEmpty(),
         FIELD(Origins, "origins").NullWhenEmpty().Required());
};

// Both values go into the query, so the fields have no JSON names; FIELDS is here for the check
// alone.
struct ListAuthKeysRequest {
  std::string ContractID;
  std::string CDNCode;

  FIELDS(FIELD(ContractID).Required(), FIELD(CDNCode).Required());
};

// What a listing tells of a key: the fields of CDNAuthKey without Secret, so a secret cannot be
// read back through this record.
struct MultiCDNAuthKey {
  std::string AuthKeyName;
  std::string ExpiryDate;
  std::string HeaderName;

  FIELDS(FIELD(AuthKeyName, "authKeyName"), FIELD(ExpiryDate, "expiryDate"), FIELD(HeaderName, "headerName"));
};

struct ListAuthKeysResponse {
  std::vector<MultiCDNAuthKey> CDNAuthKeys;

  FIELDS(FIELD(CDNAuthKeys, "cdnAuthKeys"));
};

struct CDNProvider {
  // The code by which CDN and ListAuthKeysRequest refer to a provider.
  std::string CDNCode;
  std::string CDNName;

  FIELDS(FIELD(CDNCode, "cdnCode"), FIELD(CDNName, "cdnName"));
};

struct ListCDNProvidersResponse {
  std::vector<CDNProvider> CDNProviders;

  FIELDS(FIELD(CDNProviders, "cdnProviders"));
};

}  // namespace orbisk::tiercache
