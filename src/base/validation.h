// Checks a record by the rules in its field table (base/record.h), and words the findings.
#pragma once

#include <map>
#include <string>

#include "base/record.h"

namespace orbisk {

// What is wrong with a value: a message, or findings by field name or element index. Empty means valid.
// A custom rule files nested findings by returning JoinValidationErrors(findings).
struct FieldErrors {
  std::string message;
  std::map<std::string, FieldErrors> nested;

  bool empty() const;

  // On one line: "ContractID: cannot be blank; Rules: (0: (Name: cannot be blank.).)."
  std::string Text() const;
};

FieldErrors Validate(record::Ref value);

// The same findings, filed under the keys by which the fields travel, as a document names them; a field that never
// travels keeps its name, and what a type's own check files stays as it files it.
FieldErrors ValidateByKey(record::Ref value);

// The two renderings. Each succeeds when there are no findings.
Status JoinValidationErrors(const FieldErrors& errors);   // On one line.
Status ParseValidationErrors(const FieldErrors& errors);  // One line for each finding, list elements in braces.

}  // namespace orbisk
