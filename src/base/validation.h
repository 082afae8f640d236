// Checks a record by the rules in its field table (base/record.h), and words the findings.
#pragma once

#include <map>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "base/record.h"

namespace orbisk {

// What is wrong with a value: a message, or findings by field name or element index. Empty means valid.
// A custom rule files nested findings by returning JoinValidationErrors(findings).
struct FieldErrors {
  std::string message;
  std::map<std::string, FieldErrors> nested;
  // What a warning of the message says where the message says less: the values that the check takes, or the bound
  // that a blank value is outside. Empty where the message says it all.
  std::string warned;
  // The message refuses the field only as one of a pair whose other member the checks refuse too, where a warning
  // tells the refusal once (record::Field::Paired).
  bool paired = false;

  bool empty() const;

  // On one line: "ContractID: cannot be blank; Rules: (0: (Name: cannot be blank.).)."
  std::string Text() const;

  // What a warning says: `warned`, or else the text.
  std::string Warned() const { return warned.empty() ? Text() : warned; }
};

FieldErrors Validate(record::Ref value);

// The findings of the checks of some fields alone, each field named by its offset in the record, without the checks
// of the record as a whole: for a record checked before its other fields are known, which a made-up value would meet.
FieldErrors ValidateFields(record::Ref value, std::vector<size_t> offsets);
template <class Record, class... T>
FieldErrors ValidateFields(const Record& value, T Record::*... fields) {
  return ValidateFields(value, {record::OffsetOf(fields)...});
}

// The same findings, filed under the keys by which the fields travel, as a document names them; a field that never
// travels keeps its name, and what a type's own check files stays as it files it.
FieldErrors ValidateByKey(record::Ref value);

// What the checks of a record found, carried by the error that refuses it (CarryingFindings), so that whoever made the
// record from a configuration can name the values that they come from.
struct RefusedFields {
  const std::type_info* record = nullptr;
  const record::Type* table = nullptr;  // The record's, for a look into the records that it holds.
  FieldErrors findings;

  std::string Text() const { return findings.Text(); }
};

// The refusal, carrying the findings of the checks of the record of that type, as RefusedFields.
Error CarryingFindings(const Error& refusal, const record::Type& type, FieldErrors findings);

// The refusal of values that a configuration gives, naming each as the configuration writes it, with what is wrong
// with it: the summary as it was, and a detail that adds a line "<attribute>: <message>" for each, at the first
// (Error::At), and says what checked them: the apply, before the request that carries them, or a data source's read,
// which sends none. The refusal as it was where none is named.
enum class CheckedBy : uint8_t { kApply, kRead };
Error RefusalNaming(const Error& refusal, const std::vector<std::pair<std::string, std::string>>& named,
                    CheckedBy checked_by = CheckedBy::kApply);

// The two renderings. Each succeeds when there are no findings.
Status JoinValidationErrors(const FieldErrors& errors);   // On one line.
Status ParseValidationErrors(const FieldErrors& errors);  // One line for each finding, list elements in braces.

}  // namespace orbisk
