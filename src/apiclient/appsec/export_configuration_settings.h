// The settings of the whole configuration in its export: SIEM, custom deny actions, what is being evaluated, response
// actions and the bot-management settings.
#pragma once

#include <string>
#include <vector>

#include "apiclient/appsec/json_object.h"
#include "base/record.h"

namespace orbisk::appsec {

struct Siemexp {
  bool EnableForAllPolicies = false;
  bool EnableSiem = false;
  bool EnabledCrawlgateSiemEvents = false;
  std::vector<std::string> FirewallPolicyIds;
  int SiemDefinitionID = 0;

  // Only enableSiem is written whatever its value. With SIEM off and the other members at their
  // defaults, the result is {"enableSiem": false}.
  FIELDS(FIELD(EnableForAllPolicies, "enableForAllPolicies").OmitEmpty(), FIELD(EnableSiem, "enableSiem"),
         FIELD(EnabledCrawlgateSiemEvents, "enabledCrawlgateSiemEvents").OmitEmpty(),
         FIELD(FirewallPolicyIds, "firewallPolicyIds").OmitEmpty(),
         FIELD(SiemDefinitionID, "siemDefinitionId").OmitEmpty());
};

struct ExportDenyParameter {
  std::string DisplayName;
  std::string Name;
  std::string Value;

  // DisplayName is declared without a key of its own, unlike the two fields beside it. Keys are
  // part of what users see, so giving it one may change the exported document.
  FIELDS(FIELD(DisplayName), FIELD(Name, "name"), FIELD(Value, "value"));
};

struct ExportCustomDeny {
  std::string Description;
  std::string Name;
  std::string ID;
  // Optional, so a missing list can be told from an empty one. The field is not marked OmitEmpty,
  // so the key is written in both cases.
  std::optional<std::vector<ExportDenyParameter>> Parameters;

  FIELDS(FIELD(Description, "description").OmitEmpty(), FIELD(Name, "name"), FIELD(ID, "id"),
         FIELD(Parameters, "parameters"));
};

using CustomDenyListexp = std::vector<ExportCustomDeny>;

// A control that is off is left out, so false and missing read the same. With only
// ApplyRateControls set, the record is written as {"applyRateControls": true}.
struct EffectiveSecurityControls {
  bool ApplyApplicationLayerControls = false;
  bool ApplyRateControls = false;
  bool ApplySlowPostControls = false;

  FIELDS(FIELD(ApplyApplicationLayerControls, "applyApplicationLayerControls").OmitEmpty(),
         FIELD(ApplyRateControls, "applyRateControls").OmitEmpty(),
         FIELD(ApplySlowPostControls, "applySlowPostControls").OmitEmpty());
};

struct EvaluatingSecurityPolicy {
  appsec::EffectiveSecurityControls EffectiveSecurityControls;
  std::vector<std::string> Hostnames;
  std::string SecurityPolicyID;

  // The first key begins with a capital letter, unlike its neighbours, and has to stay so to match
  // the document. It is also written when no control is on, whereas an empty host list is dropped.
  FIELDS(FIELD(EffectiveSecurityControls, "EffectiveSecurityControls"), FIELD(Hostnames, "hostnames").OmitEmpty(),
         FIELD(SecurityPolicyID, "id"));
};

// The full layout's form. There the section's own field is marked OmitEmpty too, which the smaller
// layout does not do.
struct Evaluating {
  std::vector<EvaluatingSecurityPolicy> SecurityPolicies;

  FIELDS(FIELD(SecurityPolicies, "securityPolicies").OmitEmpty());
};

// The actions and rules are held as JsonObject, not as records with named members, so this code
// does not list what is inside them. The first four members are lists, the last two single
// objects.
struct ResponseActions {
  std::vector<JsonObject> ChallengeActions;
  std::vector<JsonObject> ConditionalActions;
  std::vector<JsonObject> CustomDenyActions;
  std::vector<JsonObject> ServeAlternateActions;
  JsonObject ChallengeInterceptionRules;
  JsonObject ChallengeInjectionRules;

  FIELDS(FIELD(ChallengeActions, "challengeActions").OmitEmpty(),
         FIELD(ConditionalActions, "conditionalActions").OmitEmpty(),
         FIELD(CustomDenyActions, "customDenyActions").OmitEmpty(),
         FIELD(ServeAlternateActions, "serveAlternateActions").OmitEmpty(),
         FIELD(ChallengeInterceptionRules, "challengeInterceptionRules").OmitEmpty(),
         FIELD(ChallengeInjectionRules, "challengeInjectionRules").OmitEmpty());
};

struct AdvancedSettings {
  JsonObject BotAnalyticsCookieSettings;
  JsonObject ClientSideSecuritySettings;
  JsonObject TransactionalEndpointProtectionSettings;

  FIELDS(FIELD(BotAnalyticsCookieSettings, "botAnalyticsCookieSettings").OmitEmpty(),
         FIELD(ClientSideSecuritySettings, "clientSideSecuritySettings").OmitEmpty(),
         FIELD(TransactionalEndpointProtectionSettings, "transactionalEndpointProtectionSettings").OmitEmpty());
};

// In the smaller layout.
struct ExportsEvaluating {
  std::vector<EvaluatingSecurityPolicy> SecurityPolicies;

  // The capital S in this key is the one difference from Evaluating, whose key is
  // "securityPolicies". The two types cannot be merged without changing one layout's output.
  FIELDS(FIELD(SecurityPolicies, "SecurityPolicies").OmitEmpty());
};

}  // namespace orbisk::appsec
