// The records that are forms of one template, named without their fields: the kind of each template's forms, the
// template, and the name of each form that an operation takes or gives. A file that only names them, as client.h
// does, includes this; one that reads or fills them in includes the header of their area, which defines the template.
#pragma once

#include "apiclient/appsec/export_layout.h"

namespace orbisk::appsec {

// The eight protection switches (protection.h).
// How a record writes its members: every one, or each only when it is on, or not empty.
enum class Written { kAlways, kWhenOn };

// Where the malware switch travels among them: in its place, after the others, or not at all.
enum class MalwareSwitch { kInOrder, kLast, kNone };

template <Written written, MalwareSwitch malware = MalwareSwitch::kInOrder>
struct Switches;

// A security policy (security_policy.h), as a read gives it and as the answer to a creation, with or without default
// protections; and its eight switches at once, every one written.
template <Written written>
struct SecurityPolicyAnswer;

using GetSecurityPolicyResponse = SecurityPolicyAnswer<Written::kWhenOn>;
using CreateSecurityPolicyResponse = SecurityPolicyAnswer<Written::kAlways>;
using PolicyProtectionsResponse = Switches<Written::kAlways>;

// The answer to a create or an update of a match target (match_target.h).
enum class TargetWrite { kCreate, kUpdate };

template <TargetWrite write>
struct WrittenMatchTarget;

using CreateMatchTargetResponse = WrittenMatchTarget<TargetWrite::kCreate>;
using UpdateMatchTargetResponse = WrittenMatchTarget<TargetWrite::kUpdate>;

// A custom rule as the answers give it, with its ID or without (custom_rule.h).
template <bool kWithID>
struct CustomRuleAnswer;

using GetCustomRuleResponse = CustomRuleAnswer<false>;
using CreateCustomRuleResponse = CustomRuleAnswer<true>;

// A reputation profile (reputation.h). Where it is read: on its own, which carries only its definition and never its
// ID, or in the list.
enum class ProfileRead { kSingle, kListed };

template <ProfileRead read>
struct ReputationProfileOf;

using GetReputationProfileResponse = ReputationProfileOf<ProfileRead::kSingle>;
using ReputationProfile = ReputationProfileOf<ProfileRead::kListed>;

// The SIEM settings as a write names them (siem.h): an update sends them all, a removal only the switch.
enum class SiemWrite { kUpdate, kRemove };

template <SiemWrite write>
struct WrittenSiemSettings;

using UpdateSiemSettingsRequest = WrittenSiemSettings<SiemWrite::kUpdate>;
using RemoveSiemSettingsRequest = WrittenSiemSettings<SiemWrite::kRemove>;

// The export of a configuration version in each layout (export.h).
template <ExportLayout layout>
struct ExportedConfiguration;

using GetExportConfigurationResponse = ExportedConfiguration<ExportLayout::kFull>;
using GetExportConfigurationsResponse = ExportedConfiguration<ExportLayout::kSmaller>;

}  // namespace orbisk::appsec
