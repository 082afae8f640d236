// The audit record that accompanies an activation on the production network.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "base/record.h"

namespace orbisk::propctl {

struct ComplianceRecordNone {
  std::string CustomerEmail;
  std::string PeerReviewedBy;
  bool UnitTested = false;
  std::string TicketID;

  FIELDS(FIELD(CustomerEmail, "customerEmail").Required(), FIELD(PeerReviewedBy, "peerReviewedBy").Required(),
         FIELD(UnitTested, "unitTested"), FIELD(TicketID, "ticketId").OmitEmpty());

  static constexpr std::string_view kReason = "NONE";
};

struct ComplianceRecordOther {
  std::string OtherNoncomplianceReason;
  std::string TicketID;

  FIELDS(FIELD(OtherNoncomplianceReason, "otherNoncomplianceReason").Required(),
         FIELD(TicketID, "ticketId").OmitEmpty());

  static constexpr std::string_view kReason = "OTHER";
};

struct ComplianceRecordNoProductionTraffic {
  std::string TicketID;

  FIELDS(FIELD(TicketID, "ticketId").OmitEmpty());

  static constexpr std::string_view kReason = "NO_PRODUCTION_TRAFFIC";
};

struct ComplianceRecordEmergency {
  std::string TicketID;

  FIELDS(FIELD(TicketID, "ticketId").OmitEmpty());

  static constexpr std::string_view kReason = "EMERGENCY";
};

// One of the four kinds, or no record.
struct ComplianceRecord : std::variant<std::monostate, ComplianceRecordNone, ComplianceRecordOther,
                                       ComplianceRecordNoProductionTraffic, ComplianceRecordEmergency> {
  using variant::variant;

  // The kind's own members, and then its reason.
  Result<Json> EncodeJson() const;

  // A reason that is none of the four reads as no record.
  Status DecodeJson(const Json& json);

  // What the network demands beyond the kind's own rules.
  Status CheckFor(std::string_view network) const;

  // What CheckFor asks of the UnitTested of a record of the kind ComplianceRecordNone, as a page says it after "a value
  // that is": "true where ...".
  static record::Asked UnitTestedAsked();
};

// CheckFor, as a rule of a record that has both.
template <class Activation>
Status CheckCompliance(const Activation& activation) {
  return activation.ComplianceRecord.CheckFor(activation.Network);
}

}  // namespace orbisk::propctl
