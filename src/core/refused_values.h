// A value that the client's checks will refuse before any request: the plan warns of it and goes on, and the apply
// refuses it as the client does, changing nothing. A warning, not an error: an error at plan would stop a destroy, and
// that of a new object would stop the destroy of every other object of the configuration.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "base/validation.h"
#include "toolkit/plugin/refused.h"
#include "toolkit/plugin/resource_data.h"

namespace orbisk {

// "The apply will refuse this value: <attribute>: <message>", for a finding at an attribute as the configuration
// writes it ("liveness_settings.port"), or, inside a document that a value holds, at the attribute and then the
// member's path ("json: output.allowedFormats[0]").
void WarnOfRefusedValue(plugin::ResourceDiff& d, std::string_view attribute, std::string_view message);

// The same of a finding of the client's checks, in the words that a warning gives it (FieldErrors::warned). A finding
// that refuses its field only as one of a pair (FieldErrors::paired) is told by the other's.
void WarnOfRefusedValue(plugin::ResourceDiff& d, std::string_view attribute, const FieldErrors& finding);

// The same warning through a plan customisation's own way of warning, as a framework type's ModifyPlan has:
// WarnOfRefusedValue([this](auto summary, auto detail, auto attribute) { Warn(summary, detail, attribute); },
// "location.capacity.value", ...). The warning is at the attribute, so that Terraform points at its line.
void WarnOfRefusedValue(
    const std::function<void(std::string_view summary, std::string_view detail, std::string_view attribute)>& warn,
    std::string_view attribute, std::string_view message);

// What the checks ask of each member of a document that the record's checks read (record::DocumentRulesOf), each as
// "`path`, <what it asks>", joined by "; ". `hooked` says what a member whose value checks itself asks, or nothing.
std::string DocumentAsked(const record::Type& record,
                          const std::function<std::string(const record::Type&)>& hooked = nullptr);

// What the checks of a record's field take, as a page says it, for the note of a value that no row binds to the field,
// as a framework type's attribute: TakenBy(&tiercache::Capacity::Value) is "Before any request, the apply takes only a
// value that is no less than 1 and no greater than 10000000000.", from the client's own checks.
template <class Record, class T>
std::string TakenBy(T Record::* field, std::string_view doer = "apply") {
  return record::TakesOnly(doer,
                           record::AskedOf(record::RulesOf(record::TypeOf<Record>(), plugin::field::OffsetOf(field))));
}

// The same for a field of a record that the record holds, which its table checks as its own ("Info.Country"):
// TakenBy(&CreateUserRequest::Info, &UserBasicInfo::Country, "create").
template <class Record, class Holder, class T>
std::string TakenBy(Holder Record::* holder, T Holder::* field, std::string_view doer = "apply") {
  return record::TakesOnly(
      doer, record::AskedOf(record::RulesOf(record::TypeOf<Record>(),
                                            plugin::field::OffsetOf(holder) + plugin::field::OffsetOf(field))));
}

// The same of a rule of a client's own, checked by a function that no record's table holds, which the client words as
// data beside it: TakenBy(dns::SignAndServeAlgorithmAsked()).
std::string TakenBy(const record::Asked& asked, std::string_view doer = "apply");

// The name under which Validate files the findings of one field of the record, its member's or a ReportAs's:
// FiledUnder(&Enrollment::CSR) is "csr". The field is the one of the record's table at that offset and of that type.
std::string_view FiledUnder(const record::Type& record, size_t offset, const record::Type& type);
template <class Record, class T>
std::string_view FiledUnder(T Record::* field) {
  return FiledUnder(record::TypeOf<Record>(), plugin::field::OffsetOf(field), record::TypeOf<T>());
}

// The findings that Validate files for one field of the record, named by the field itself, not by the name that it is
// filed under (its member's, or a ReportAs's): FindingsOf(findings, &Body::Locations). Empty where there are none.
// The field is the one of the record's table at that offset and of that type: an embedded record and its first field
// share an offset.
const FieldErrors& FindingsOf(const FieldErrors& findings, const record::Type& record, size_t offset,
                              const record::Type& type);
template <class Record, class T>
const FieldErrors& FindingsOf(const FieldErrors& findings, T Record::* field) {
  return FindingsOf(findings, record::TypeOf<Record>(), plugin::field::OffsetOf(field), record::TypeOf<T>());
}

// The same for a field of a record that the record holds, which its table checks as its own ("Info.Country"):
// FindingsOf(findings, &CreateUserRequest::Info, &UserBasicInfo::Country).
template <class Record, class Holder, class T>
const FieldErrors& FindingsOf(const FieldErrors& findings, Holder Record::* holder, T Holder::* field) {
  return FindingsOf(findings, record::TypeOf<Record>(),
                    plugin::field::OffsetOf(holder) + plugin::field::OffsetOf(field), record::TypeOf<T>());
}

// A warning for each finding of the record's checks at an attribute whose row carries its field (plugin::FindingsAt).
void WarnOfFindings(plugin::ResourceDiff& d, const std::type_info& record, const FieldErrors& findings);

using plugin::MakesObject;

// Whether the apply will send the record, and so check it: the plan makes the object (MakesObject) or changes a field
// of the record once the suppressors have spoken (PlansChange). An update that leaves the record as it is, or changes
// only the form of a value, sends none of it.
template <class Record>
bool SendsRecord(const plugin::ResourceDiff& d) {
  if (MakesObject(d)) return true;
  return std::ranges::any_of(d.template ChangedFields<Record>(),
                             [&d](std::string_view key) { return d.PlansChange(key); });
}

// Warns of each value of the record that its client's checks will refuse, where the apply will send it (SendsRecord).
// `record` is what the create or the update will send, made from the plan as the callback makes it. A value not yet
// known postpones the findings of its block to the plan that the apply makes.
template <class Record>
void WarnOfRefusedValues(plugin::ResourceDiff& d, const Record& record) {
  if (!SendsRecord<Record>(d)) return;
  WarnOfFindings(d, typeid(Record), Validate(record));
}

// The same of the record that the rows make from the plan as it stands.
template <class Record>
void WarnOfRefusedValues(plugin::ResourceDiff& d) {
  WarnOfRefusedValues(d, d.template Record<Record>());
}

// A warning for each of the attributes whose rows mark their field of the record present and whose planned value the
// getters find none of (0, an empty text or collection, or null), which GetRecord refuses as "value not found:
// <attribute>" (core/getters.h) before the client's checks run, in the words of the toolkit's blank rows
// (plugin::BlankAsWarned). A value not yet known is checked once it is. Gives the attributes warned of, whose findings
// of the client's checks are then left out: the blank rows warn of nothing already warned of at an attribute.
std::vector<std::string> WarnOfAbsentFields(plugin::ResourceDiff& d, const std::type_info& record);

// WarnOfFindings, but at the attributes that `skipped` names.
void WarnOfFindings(plugin::ResourceDiff& d, const std::type_info& record, const FieldErrors& findings,
                    const std::vector<std::string>& skipped);

// For a record that the callback reads with GetRecord, where the apply sends it (SendsRecord): the warnings of
// WarnOfAbsentFields, then those of WarnOfRefusedValues at the other attributes.
template <class Record>
void WarnOfRefusedRecord(plugin::ResourceDiff& d) {
  if (!SendsRecord<Record>(d)) return;
  const std::vector<std::string> absent = WarnOfAbsentFields(d, typeid(Record));
  WarnOfFindings(d, typeid(Record), Validate(d.template Record<Record>()), absent);
}

}  // namespace orbisk
