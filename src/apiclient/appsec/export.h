// The export of a whole configuration version as one document, in the full layout that callers use and in a smaller
// one. Callers write the record out again for their users, so its order, keys and omissions are exactly those read.
#pragma once

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "apiclient/appsec/export_configuration_settings.h"
#include "apiclient/appsec/export_custom_rules.h"
#include "apiclient/appsec/export_match_targets.h"
#include "apiclient/appsec/export_rate_policies.h"
#include "apiclient/appsec/export_reputation_profiles.h"
#include "apiclient/appsec/export_rulesets.h"
#include "apiclient/appsec/export_security_policies.h"
#include "apiclient/appsec/json_object.h"
#include "apiclient/appsec/malware.h"
#include "apiclient/appsec/record_templates.h"
#include "base/record.h"
#include "base/time.h"

namespace orbisk::appsec {

struct GetExportConfigurationRequest {
  int ConfigID = 0;
  int Version = 0;

  FIELDS(FIELD(ConfigID, "configId"), FIELD(Version, "version"));
};

struct GetExportConfigurationsRequest {
  int ConfigID = 0;
  int Version = 0;

  FIELDS(FIELD(ConfigID, "configId"), FIELD(Version, "version"));
};

struct ExportStatus {
  std::string Status;

  FIELDS(FIELD(Status, "status"));
};

// The export in either layout. The smaller one takes the smaller form of each section that has one, and leaves out
// the malware and bot-management sections, response actions and advanced settings: its table lists none of their
// members, so they never travel in it.
template <ExportLayout layout>
struct ExportedConfiguration {
  static constexpr bool kFull = layout == ExportLayout::kFull;
  template <class Full, class Smaller>
  using Of = std::conditional_t<kFull, Full, Smaller>;

  int ConfigID = 0;
  std::string ConfigName;
  int Version = 0;
  int BasedOn = 0;
  ExportStatus Staging;
  ExportStatus Production;
  Time CreateDate;
  std::string CreatedBy;
  std::optional<std::vector<std::string>> SelectedHosts;
  std::optional<std::vector<std::string>> SelectableHosts;
  std::optional<std::vector<ExportedRatePolicy<layout>>> RatePolicies;
  std::optional<std::vector<ExportReputationProfile>> ReputationProfiles;
  std::optional<std::vector<Of<ExportCustomRule, ExportsCustomRule>>> CustomRules;
  std::optional<std::vector<ExportRuleset>> Rulesets;
  ExportedMatchTargets<layout> MatchTargets;
  std::optional<std::vector<ExportedSecurityPolicy<layout>>> SecurityPolicies;
  std::optional<Siemexp> Siem;
  std::optional<AdvancedOptionsexp> AdvancedOptions;
  std::optional<CustomDenyListexp> CustomDenyList;
  Of<appsec::Evaluating, ExportsEvaluating> Evaluating;
  std::vector<MalwarePolicyBody> MalwarePolicies;
  std::vector<JsonObject> CustomBotCategories;
  std::vector<JsonObject> CustomDefinedBots;
  std::vector<std::string> CustomBotCategorySequence;
  std::vector<JsonObject> CustomClients;
  std::vector<std::string> CustomClientSequence;
  std::optional<appsec::ResponseActions> ResponseActions;
  std::optional<appsec::AdvancedSettings> AdvancedSettings;

  template <class Self>
  static std::vector<record::Field> DeclareFields() {
    std::vector<record::Field> fields = {FIELD(ConfigID, "configId"),
                                         FIELD(ConfigName, "configName"),
                                         FIELD(Version, "version"),
                                         FIELD(BasedOn, "basedOn"),
                                         FIELD(Staging, "staging"),
                                         FIELD(Production, "production"),
                                         FIELD(CreateDate),
                                         FIELD(CreatedBy, "createdBy"),
                                         FIELD(SelectedHosts, "selectedHosts"),
                                         FIELD(SelectableHosts, "selectableHosts"),
                                         FIELD(RatePolicies, "ratePolicies"),
                                         FIELD(ReputationProfiles, "reputationProfiles"),
                                         FIELD(CustomRules, "customRules"),
                                         FIELD(Rulesets, "rulesets"),
                                         FIELD(MatchTargets, "matchTargets"),
                                         FIELD(SecurityPolicies, "securityPolicies"),
                                         FIELD(Siem, "siem").OmitEmpty(),
                                         FIELD(AdvancedOptions, "advancedOptions").OmitEmpty(),
                                         FIELD(CustomDenyList, "customDenyList").OmitEmpty(),
                                         FIELD(Evaluating, "evaluating")};
    if (!kFull) return fields;
    fields.back().OmitEmpty();
    fields.insert(fields.end(), {FIELD(MalwarePolicies, "malwarePolicies").OmitEmpty(),
                                 FIELD(CustomBotCategories, "customBotCategories").OmitEmpty(),
                                 FIELD(CustomDefinedBots, "customDefinedBots").OmitEmpty(),
                                 FIELD(CustomBotCategorySequence, "customBotCategorySequence").OmitEmpty(),
                                 FIELD(CustomClients, "customClients").OmitEmpty(),
                                 FIELD(CustomClientSequence, "customClientSequence").OmitEmpty(),
                                 FIELD(ResponseActions, "responseActions").OmitEmpty(),
                                 FIELD(AdvancedSettings, "advancedSettings").OmitEmpty()});
    return fields;
  }
};

}  // namespace orbisk::appsec

namespace orbisk::record {

// Its table is compiled once, in export.cpp, and not in each file that encodes it.
extern template const Type& TypeOf<appsec::GetExportConfigurationResponse>();

}  // namespace orbisk::record
