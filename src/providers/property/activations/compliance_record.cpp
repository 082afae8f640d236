#include "providers/property/activations/compliance_record.h"

#include "base/text.h"

namespace orbisk::property_provider {
namespace {

using namespace plugin;
using propctl::ComplianceRecordEmergency;
using propctl::ComplianceRecordNone;
using propctl::ComplianceRecordNoProductionTraffic;
using propctl::ComplianceRecordOther;

template <class Kind>
std::string BlockName() {
  return "noncompliance_reason_" + ToLower(Kind::kReason);
}

template <class... Kinds>
std::vector<std::string> Paths() {
  return {"compliance_record.0." + BlockName<Kinds>()...};
}

template <class Kind>
Block::Member KindBlock(const Block& own = {}) {
  const Block ticket{{"ticket_id", String().Optional().Description(
                                       "Identifies the ticket that describes the need for the activation")}};
  const std::string description =
      fmt::format("Provides an audit record when activating on a production network with noncompliance reason as `{}`",
                  Kind::kReason);
  return {BlockName<Kind>(), ListOf(ticket.With(own)).Optional().MaxItems(1).Description(description)};
}

Block complianceRecordResource() {
  Block::Member none = KindBlock<ComplianceRecordNone>({
      {"customer_email", String().Optional().Description("Identifies the customer")},
      {"peer_reviewed_by",
       String().Optional().Description("Identifies person who has independently approved the activation request")},
      {"unit_tested", Bool().Optional().Description("Whether the metadata to activate has been fully tested")},
  });
  none.second = none.second.ExactlyOneOf(
      Paths<ComplianceRecordOther, ComplianceRecordNoProductionTraffic, ComplianceRecordEmergency>());
  const Block reason{{"other_noncompliance_reason",
                      String().Optional().Description("Describes the reason why the activation must occur immediately, "
                                                      "out of compliance with the standard procedure")}};
  return {none, KindBlock<ComplianceRecordOther>(reason), KindBlock<ComplianceRecordNoProductionTraffic>(),
          KindBlock<ComplianceRecordEmergency>()};
}

// The kind's block, if it is given. It may well be empty.
template <class Kind>
const tf::Value* Given(const tf::Value& attribute) {
  const auto blocks = attribute[0][BlockName<Kind>()].Elements();
  return blocks.empty() ? nullptr : &blocks.front();
}

}  // namespace

Attribute ComplianceRecordAttribute() {
  return ListOf(complianceRecordResource())
      .Optional()
      .MaxItems(1)
      .Description("Provides an audit record when activating on a production network");
}

propctl::ComplianceRecord ComplianceRecordOf(const tf::Value& attribute) {
  if (const auto* none = Given<ComplianceRecordNone>(attribute)) {
    return ComplianceRecordNone{.CustomerEmail = none->At("customer_email").String(),
                                .PeerReviewedBy = none->At("peer_reviewed_by").String(),
                                .UnitTested = none->At("unit_tested").Bool(),
                                .TicketID = none->At("ticket_id").String()};
  }
  if (const auto* other = Given<ComplianceRecordOther>(attribute)) {
    return ComplianceRecordOther{.OtherNoncomplianceReason = other->At("other_noncompliance_reason").String(),
                                 .TicketID = other->At("ticket_id").String()};
  }
  if (const auto* idle = Given<ComplianceRecordNoProductionTraffic>(attribute)) {
    return ComplianceRecordNoProductionTraffic{.TicketID = idle->At("ticket_id").String()};
  }
  if (const auto* emergency = Given<ComplianceRecordEmergency>(attribute)) {
    return ComplianceRecordEmergency{.TicketID = emergency->At("ticket_id").String()};
  }
  return {};
}

}  // namespace orbisk::property_provider
