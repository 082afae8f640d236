/*
 * Declares the compliance_record attribute with one block per noncompliance reason, builds the
 * record to send from the block that is given, and ties refused values to their attributes. The
 * rows from KindRows serve all three tasks, so a field added there is declared, read and checked
 * together. FirstGiven and RefusedOfRecord both stop at the first block given, and must try the
 * kinds in the same order, or the findings would concern a record that is not the one sent.
 */
#include "providers/property/activations/compliance_record.h"

#include <optional>

#include "base/text.h"
#include "base/validation.h"
#include "core/refused_values.h"

namespace orbisk::property_provider {
namespace {

using namespace plugin;
using propctl::ComplianceRecordEmergency;
using propctl::ComplianceRecordNone;
using propctl::ComplianceRecordNoProductionTraffic;
using propctl::ComplianceRecordOther;

// Derives the block's name from the kind's reason, so a changed reason would rename the block in
// users' configurations.
template <class Kind>
std::string BlockName() {
  return "noncompliance_reason_" + ToLower(Kind::kReason);
}

// The 0 is the index of the only element, as the attribute is a list of at most one.
template <class... Kinds>
std::vector<std::string> Paths() {
  return {"compliance_record.0." + BlockName<Kinds>()...};
}

// What a kind has beyond its ticket.
template <class Kind>
Block OwnRows() {
  // Serves the kinds without a specialisation below, NoProductionTraffic and Emergency, whose
  // blocks hold just the ticket.
  return {};
}

// A specialisation must be declared before KindRows is first instantiated for its kind, so these
// stay above it.
template <>
Block OwnRows<ComplianceRecordNone>() {
  return {
      {"customer_email",
       String().Optional().Field(&ComplianceRecordNone::CustomerEmail).Description("Identifies the customer")},
      {"peer_reviewed_by", String()
                               .Optional()
                               .Field(&ComplianceRecordNone::PeerReviewedBy)
                               .Description("Identifies person who has independently approved the activation request")},
      {"unit_tested", Bool()
                          .Optional()
                          .Field(&ComplianceRecordNone::UnitTested)
                          .PageNote(TakenBy(propctl::ComplianceRecord::UnitTestedAsked()))
                          .Description("Whether the metadata to activate has been fully tested")},
  };
}

template <>
Block OwnRows<ComplianceRecordOther>() {
  return {
      {"other_noncompliance_reason", String()
                                         .Optional()
                                         .Field(&ComplianceRecordOther::OtherNoncomplianceReason)
                                         .Description("Describes the reason why the activation must occur "
                                                      "immediately, out of compliance with the standard procedure")}};
}

// The rows of a kind's block, which give its record.
template <class Kind>
const Block& KindRows() {
  // Built once for each kind and kept for the whole run, which makes the returned reference
  // lasting.
  static const Block rows = Block{{"ticket_id", String()
                                                    .Optional()
                                                    .Field(&Kind::TicketID)
                                                    .Description("Identifies the ticket that describes the need "
                                                                 "for the activation")}}
                                .With(OwnRows<Kind>());
  return rows;
}

template <class Kind>
Block::Member KindBlock() {
  const std::string description =
      fmt::format("Provides an audit record when activating on a production network with noncompliance reason as `{}`",
                  Kind::kReason);
  return {BlockName<Kind>(), ListOf(KindRows<Kind>()).Optional().MaxItems(1).Description(description)};
}

Block complianceRecordResource() {
  Block::Member none = KindBlock<ComplianceRecordNone>();
  // The rule sits on this one block and names the other three, so it covers all four kinds.
  none.second = none.second.ExactlyOneOf(
      Paths<ComplianceRecordOther, ComplianceRecordNoProductionTraffic, ComplianceRecordEmergency>());
  return {none, KindBlock<ComplianceRecordOther>(), KindBlock<ComplianceRecordNoProductionTraffic>(),
          KindBlock<ComplianceRecordEmergency>()};
}

// The kind's record, if its block is given. The block may well be empty.
template <class Kind>
std::optional<propctl::ComplianceRecord> Given(const tf::Value& attribute) {
  // What counts is that the block is there, not what it holds: an empty one still selects its
  // kind.
  const auto blocks = attribute[0][BlockName<Kind>()].Elements();
  if (blocks.empty()) return std::nullopt;
  return RecordFrom<Kind>(KindRows<Kind>(), blocks.front());
}

// The first kind given.
template <class... Kinds>
propctl::ComplianceRecord FirstGiven(const tf::Value& attribute) {
  // The fold over || stops at the first kind that yields a record, so the order of the template
  // arguments is the order of precedence. With no block given, a default record results.
  std::optional<propctl::ComplianceRecord> given;
  ((given = Given<Kinds>(attribute)) || ...);
  return given.value_or(propctl::ComplianceRecord());
}

using Named = std::vector<std::pair<std::string, std::string>>;

// Nothing where the kind's block is not given; else each of its values that its own checks and the network's rule will
// refuse, at its attribute as the configuration writes it. `config` is the attribute as the configuration writes it,
// which tells what is not yet known.
template <class Kind>
std::optional<Named> RefusedOf(const tf::Value& attribute, const tf::Value& config, std::string_view network) {
  // An empty optional means "not this kind", while an empty list means "this kind, with nothing
  // refused". RefusedOfRecord depends on the difference.
  const auto blocks = attribute[0][BlockName<Kind>()].Elements();
  if (blocks.empty()) return std::nullopt;
  const tf::Value& written = config[0][BlockName<Kind>()][0];
  const std::string at = "compliance_record." + BlockName<Kind>();
  // Kept as its own kind, because the checks and the rows are looked up by that type.
  const Kind record = RecordFrom<Kind>(KindRows<Kind>(), blocks.front());
  Named named;
  for (const Finding& finding : FindingsAt(KindRows<Kind>(), typeid(Kind), Validate(record), written)) {
    // Gives a path without indexes: a finding on `ticket_id` is placed at the attribute, the
    // block's name and then "ticket_id", joined by dots.
    named.emplace_back(at + "." + finding.attribute, finding.message);
  }
  // The network's rule reads only whether a record of no reason is unit-tested.
  if (network.empty() || !written["unit_tested"].IsWhollyKnown()) return named;
  // Skipped above for an empty network or while `unit_tested` is still unknown, as the rule would
  // then judge a value that may yet change.
  const Status fits = propctl::ComplianceRecord(record).CheckFor(network);
  if (!fits.ok()) named.emplace_back(at + ".unit_tested", fits.error().Text());
  return named;
}

// Those of the first kind given, which is the one sent.
Named RefusedOfRecord(const tf::Value& attribute, const tf::Value& config, std::string_view network) {
  // The chain tests whether the optional is filled, not whether the list has entries. A given
  // block without findings therefore ends the search, and later kinds are not checked.
  std::optional<Named> named;
  ((named = RefusedOf<ComplianceRecordNone>(attribute, config, network)) ||
   (named = RefusedOf<ComplianceRecordOther>(attribute, config, network)) ||
   (named = RefusedOf<ComplianceRecordNoProductionTraffic>(attribute, config, network)) ||
   (named = RefusedOf<ComplianceRecordEmergency>(attribute, config, network)));
  return named.value_or(Named());
}

}  // namespace

Attribute ComplianceRecordAttribute() {
  return ListOf(complianceRecordResource())
      .Optional()
      .MaxItems(1)
      .Description("Provides an audit record when activating on a production network");
}

propctl::ComplianceRecord ComplianceRecordOf(const tf::Value& attribute) {
  return FirstGiven<ComplianceRecordNone, ComplianceRecordOther, ComplianceRecordNoProductionTraffic,
                    ComplianceRecordEmergency>(attribute);
}

void WarnOfRefusedComplianceRecord(ResourceDiff& d, std::string_view network) {
  // While the attribute is unknown, so is the kind given, and no warning can be drawn from it.
  if (!d.IsKnown("compliance_record")) return;
  const Named named = RefusedOfRecord(d.Get("compliance_record"), d.GetRawConfig()["compliance_record"], network);
  for (const auto& [attribute, message] : named) WarnOfRefusedValue(d, attribute, message);
}

Status NamingRefusedComplianceRecord(const ResourceView& d, std::string_view network, const Status& checked) {
  // Success passes through, and so does an error that already names its attribute; only an
  // unplaced refusal is matched against the record.
  if (checked.ok() || !checked.error().Attribute().empty()) return checked;
  const tf::Value record = d.Get("compliance_record");  // At apply, the configuration's values are all known.
  // The record stands in for the written configuration too, so no value counts as unknown and the
  // network's rule is applied whenever a network is given.
  return RefusalNaming(checked.error(), RefusedOfRecord(record, record, network));
}

}  // namespace orbisk::property_provider
