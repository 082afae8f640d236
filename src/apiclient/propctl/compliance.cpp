/*
 * Converts the compliance variant to and from JSON, where one key names the kind held. Encoding
 * visits the current kind and adds its reason; decoding offers the JSON to each kind in turn.
 */
#include "apiclient/propctl/compliance.h"

#include "apiclient/propctl/network.h"

namespace orbisk::propctl {
namespace {

constexpr std::string_view kReasonKey = "noncomplianceReason";

// Being no template, this overload wins for the empty state, which has no kReason to write.
Result<Json> Write(std::monostate) { return Json(); }

template <class Kind>
Result<Json> Write(const Kind& record) {
  Json json = TRY(ToJson(record));
  // The kinds do not list the reason among their FIELDS, so it is added here.
  json.Set(kReasonKey, Kind::kReason);
  return json;
}

template <class Kind>
Status ReadIfNamed(const Json& json, ComplianceRecord& into) {
  return json[kReasonKey].String() == Kind::kReason ? FromJson(json, into.emplace<Kind>()) : Status();
}

}  // namespace

Result<Json> ComplianceRecord::EncodeJson() const {
  return std::visit([](const auto& record) { return Write(record); }, *this);
}

Status ComplianceRecord::DecodeJson(const Json& json) {
  // Clears an earlier record first, or an unknown reason would leave it standing. The reasons
  // differ, so at most one line below fills the variant; a new kind needs its own line.
  emplace<std::monostate>();
  TRY(ReadIfNamed<ComplianceRecordNone>(json, *this));
  TRY(ReadIfNamed<ComplianceRecordOther>(json, *this));
  TRY(ReadIfNamed<ComplianceRecordNoProductionTraffic>(json, *this));
  return ReadIfNamed<ComplianceRecordEmergency>(json, *this);
}

Status ComplianceRecord::CheckFor(std::string_view network) const {
  const auto* none = std::get_if<ComplianceRecordNone>(this);
  // Production with a NONE record and UnitTested false fails. Staging, another kind or no record
  // passes.
  if (network != kProduction || !none || none->UnitTested) return {};
  return Error(
      "for PRODUCTION activation network and nonComplianceRecord, UnitTested value has to be set to true, otherwise "
      "API will not work correctly");
}

record::Asked ComplianceRecord::UnitTestedAsked() {
  return {.words = "true", .condition = "the activation is on the production network"};  // kProduction.
}

}  // namespace orbisk::propctl
