// The security policies of a configuration's export, in the full layout and in the smaller one, which leaves out
// the malware and bot-management sections.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "apiclient/appsec/export_advanced_options.h"
#include "apiclient/appsec/export_firewall.h"
#include "apiclient/appsec/export_layout.h"
#include "apiclient/appsec/ip_geo.h"
#include "apiclient/appsec/json_object.h"
#include "apiclient/appsec/malware.h"
#include "apiclient/appsec/penalty_box.h"
#include "apiclient/appsec/pragma_prefetch.h"
#include "apiclient/appsec/protection.h"
#include "base/record.h"

namespace orbisk::appsec {

// The eight switches, every one written, the malware one last.
using ExportSecurityControls = Switches<Written::kAlways, MalwareSwitch::kLast>;

// The action of a custom rule, an API endpoint or a reputation profile.
struct ExportAction {
  std::string Action;
  int ID = 0;

  FIELDS(FIELD(Action, "action"), FIELD(ID, "id"));
};

// One action for the whole policy beside a list of actions per endpoint. Either may be missing, as
// both are left out when empty.
struct APIRequestConstraintsexp {
  std::string Action;
  std::vector<ExportAction> APIEndpoints;

  FIELDS(FIELD(Action, "action").OmitEmpty(), FIELD(APIEndpoints, "apiEndpoints").OmitEmpty());
};

using ClientReputationReputationProfileActions = std::vector<ExportAction>;

// The policy holds this by value and without OmitEmpty, so a policy with no profile actions still
// writes the section, as an object with no members.
struct ExportClientReputation {
  std::optional<ClientReputationReputationProfileActions> ReputationProfileActions;

  FIELDS(FIELD(ReputationProfileActions, "reputationProfileActions").OmitEmpty());
};

// Has an action for each IP version, so ExportAction, with its single one, does not fit here. Both
// are written even when empty.
struct ExportRatePolicyAction {
  int ID = 0;
  std::string Ipv4Action;
  std::string Ipv6Action;

  FIELDS(FIELD(ID, "id"), FIELD(Ipv4Action, "ipv4Action"), FIELD(Ipv6Action, "ipv6Action"));
};

using SecurityPoliciesRatePolicyActions = std::vector<ExportRatePolicyAction>;

using IPGeoFirewall = GetIPGeoResponse;

using SecurityPoliciesPenaltyBox = GetPenaltyBoxesResponse;

// Once the threshold is present, both numbers are written, 0 included; leaving it out is decided
// by the optional in SlowPostexp.
struct SlowRateThresholdExp {
  int Period = 0;
  int Rate = 0;

  FIELDS(FIELD(Period, "period"), FIELD(Rate, "rate"));
};

struct DurationThresholdExp {
  int Timeout = 0;

  FIELDS(FIELD(Timeout, "timeout"));
};

// The two thresholds are independent of each other: either, both or neither may be present, so
// test each before use.
struct SlowPostexp {
  std::string Action;
  std::optional<SlowRateThresholdExp> SlowRateThreshold;
  std::optional<DurationThresholdExp> DurationThreshold;

  FIELDS(FIELD(Action, "action"), FIELD(SlowRateThreshold, "slowRateThreshold").OmitEmpty(),
         FIELD(DurationThreshold, "durationThreshold").OmitEmpty());
};

// The bot sections are held as generic JSON objects, so a change in their members needs no change
// here, and nothing here checks them.
struct TransactionalEndpoints {
  std::vector<JsonObject> BotProtection;
  JsonObject BotProtectionExceptions;

  FIELDS(FIELD(BotProtection, "botProtection").OmitEmpty(),
         FIELD(BotProtectionExceptions, "botProtectionExceptions").OmitEmpty());
};

struct BotManagement {
  std::vector<JsonObject> OrbiskBotCategoryActions;
  std::vector<JsonObject> BotDetectionActions;
  JsonObject BotManagementSettings;
  std::vector<JsonObject> CustomBotCategoryActions;
  JsonObject JavascriptInjectionRules;
  // The type is qualified because the member has the same name; unqualified, the name would change
  // its meaning within the struct, which compilers may reject. Other members below are written so
  // for the same reason.
  std::optional<appsec::TransactionalEndpoints> TransactionalEndpoints;

  FIELDS(FIELD(OrbiskBotCategoryActions, "orbiskBotCategoryActions").OmitEmpty(),
         FIELD(BotDetectionActions, "botDetectionActions").OmitEmpty(),
         FIELD(BotManagementSettings, "botManagementSettings").OmitEmpty(),
         FIELD(CustomBotCategoryActions, "customBotCategoryActions").OmitEmpty(),
         FIELD(JavascriptInjectionRules, "javascriptInjectionRules").OmitEmpty(),
         FIELD(TransactionalEndpoints, "transactionalEndpoints").OmitEmpty());
};

// The IP/geo firewall in the smaller layout.
using ExportsNetworkLists = IPGeoNetworkLists;

// Geo controls have a blocked list alone; the IP controls below have an allowed one as well.
struct ExportsGeoControls {
  ExportsNetworkLists BlockedIPNetworkLists;

  FIELDS(FIELD(BlockedIPNetworkLists, "blockedIPNetworkLists"));
};

struct ExportsIPControls {
  ExportsNetworkLists AllowedIPNetworkLists;
  ExportsNetworkLists BlockedIPNetworkLists;

  FIELDS(FIELD(AllowedIPNetworkLists, "allowedIPNetworkLists"), FIELD(BlockedIPNetworkLists, "blockedIPNetworkLists"));
};

// The key starts with a capital here, while ExportsIPGeoFirewall holds this struct under a key
// with a small first letter. The path in the export is thus ukraineGeoControl, then
// UkraineGeoControl; the two spellings are not interchangeable.
struct ExportsUkraineGeoControl {
  appsec::UkraineGeoControl UkraineGeoControl;

  FIELDS(FIELD(UkraineGeoControl, "UkraineGeoControl"));
};

// No entry has OmitEmpty, so the firewall is written with its whole structure even when nothing in
// it was set.
struct ExportsIPGeoFirewall {
  std::string Block;
  ExportsGeoControls GeoControls;
  ExportsIPControls IPControls;
  ExportsUkraineGeoControl UkraineGeoControls;

  FIELDS(FIELD(Block, "block"), FIELD(GeoControls, "geoControls"), FIELD(IPControls, "ipControls"),
         FIELD(UkraineGeoControls, "ukraineGeoControl"));
};

// A security policy of the export. The smaller layout has the smaller firewall, always writes its IP/geo firewall,
// and leaves out the malware policy actions, the request body and bot management: its table lists none of them.
template <ExportLayout layout>
struct ExportedSecurityPolicy {
  static constexpr bool kFull = layout == ExportLayout::kFull;

  std::string ID;
  std::string Name;
  bool HasRatePolicyWithAPIKey = false;
  ExportSecurityControls SecurityControls;
  // Passes the layout on, so that a smaller policy gets the smaller rule actions too.
  ExportedWebApplicationFirewall<layout> WebApplicationFirewall;
  std::vector<ExportAction> CustomRuleActions;
  std::optional<APIRequestConstraintsexp> APIRequestConstraints;
  ExportClientReputation ClientReputation;
  std::optional<SecurityPoliciesRatePolicyActions> RatePolicyActions;
  // A member in both layouts but in the full table alone: in a smaller policy it stays empty after
  // a read, and a value put into it is not written. RequestBody and BotManagement behave alike.
  std::vector<MalwarePolicyActionBody> MalwarePolicyActions;
  // Optional in the full layout, where a policy may have no such firewall. In the smaller one it
  // is a plain value of another type, so code for both layouts cannot test it for presence.
  ByLayout<layout, std::optional<appsec::IPGeoFirewall>, ExportsIPGeoFirewall> IPGeoFirewall;
  std::optional<SecurityPoliciesPenaltyBox> PenaltyBox;
  std::optional<SecurityPoliciesPenaltyBox> EvaluationPenaltyBox;
  std::optional<SlowPostexp> SlowPost;
  std::optional<LoggingOverridesexp> LoggingOverrides;
  std::optional<appsec::AttackPayloadLoggingOverrides> AttackPayloadLoggingOverrides;
  std::optional<GetAdvancedSettingsPragmaResponse> PragmaHeader;
  std::optional<EvasivePathMatchexp> EvasivePathMatch;
  std::optional<appsec::RequestBody> RequestBody;
  std::optional<appsec::BotManagement> BotManagement;

  // The full table has 20 entries, one for each data member; the smaller one has 17. Fields are
  // added in steps so that the shared ones keep the same relative order in both.
  template <class Self>
  static std::vector<record::Field> DeclareFields() {
    std::vector<record::Field> fields = {FIELD(ID, "id"),
                                         FIELD(Name, "name"),
                                         FIELD(HasRatePolicyWithAPIKey, "hasRatePolicyWithApiKey"),
                                         FIELD(SecurityControls, "securityControls"),
                                         FIELD(WebApplicationFirewall, "webApplicationFirewall"),
                                         FIELD(CustomRuleActions, "customRuleActions").OmitEmpty(),
                                         FIELD(APIRequestConstraints, "apiRequestConstraints").OmitEmpty(),
                                         FIELD(ClientReputation, "clientReputation"),
                                         FIELD(RatePolicyActions, "ratePolicyActions").OmitEmpty()};
    // IPGeoFirewall is added in both branches, since just its OmitEmpty differs. Moving it to the
    // shared entries would either leave it out of smaller exports when empty or write it in full
    // ones when absent.
    if (kFull) {
      fields.push_back(FIELD(MalwarePolicyActions, "malwarePolicyActions").OmitEmpty());
      fields.push_back(FIELD(IPGeoFirewall, "ipGeoFirewall").OmitEmpty());
    } else {
      fields.push_back(FIELD(IPGeoFirewall, "ipGeoFirewall"));
    }
    fields.insert(
        fields.end(),
        {FIELD(PenaltyBox, "penaltyBox").OmitEmpty(), FIELD(EvaluationPenaltyBox, "evaluationPenaltyBox").OmitEmpty(),
         FIELD(SlowPost, "slowPost").OmitEmpty(), FIELD(LoggingOverrides, "loggingOverrides").OmitEmpty(),
         FIELD(AttackPayloadLoggingOverrides, "attackPayloadLoggingOverrides").OmitEmpty(),
         FIELD(PragmaHeader, "pragmaHeader").OmitEmpty(), FIELD(EvasivePathMatch, "evasivePathMatch").OmitEmpty()});
    // A second test of the layout, not a part of the first, because these two entries come after
    // the shared ones.
    if (kFull) {
      fields.push_back(FIELD(RequestBody, "requestBody").OmitEmpty());
      fields.push_back(FIELD(BotManagement, "botManagement").OmitEmpty());
    }
    return fields;
  }
};

using ExportSecurityPolicy = ExportedSecurityPolicy<ExportLayout::kFull>;
using ExportsSecurityPolicy = ExportedSecurityPolicy<ExportLayout::kSmaller>;

}  // namespace orbisk::appsec
