// The table of record types. It drives checking, building, parsing and comparing; only MX needs more than its row.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/log.h"
#include "base/result.h"
#include "toolkit/value/value.h"

namespace orbisk::dns_provider {

// An attribute's place in a record's data, whose parts are separated by single blanks.
struct RdataField {
  enum class Form {
    kNumber,
    kWord,
    kDomain,          // Sent with a final dot.
    kQuoted,          // A string that is always sent in quotes.
    kQuotedIfNeeded,  // A string that is sent in quotes when it has blanks.
    kRest,            // All the remaining parts.
    kOptionalRest,    // The same, of which there may be none.
    kCertType,        // A mnemonic, or else the number in `type_value`.
  };

  std::string_view attribute;
  Form form = Form::kWord;
};

// How the elements of `target` are treated.
struct TargetForm {
  Result<std::string> (*sent)(std::string_view target);
  std::string (*compared)(std::string_view target);  // Targets with the same result are no change.

  // Readies a stored target for the comparison. Without one, the platform's quotes and their escapes are taken off.
  std::string (*held)(std::string_view stored) = nullptr;
  bool ordered = false;

  void (*log_sent)(const Logger& log, std::string_view target, std::string_view sent) = nullptr;
  void (*log_compared)(const Logger& log, std::string_view stored, std::string_view configured) = nullptr;
};

// Looks at all the attributes of a record.
using Rule = std::function<Status(const tf::Value& record)>;

struct RecordType {
  std::string_view name;

  // A type with targets has one record for each: its fields, if any, and then the target. Any other has one record.
  std::optional<TargetForm> targets;
  std::vector<RdataField> fields;

  // What must hold before a write, in the order of their messages.
  std::vector<Rule> rules;
};

std::span<const RecordType> RecordTypes();

// Null for a name that is not in the table.
const RecordType* FindRecordType(std::string_view name);

// The first of its type's rules that the record breaks.
Status validateRecord(const tf::Value& record);

}  // namespace orbisk::dns_provider
