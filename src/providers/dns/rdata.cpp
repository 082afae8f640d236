#include "providers/dns/rdata.h"

#include <algorithm>

#include "apiclient/dns/rdata.h"
#include "base/text.h"
#include "core/identifiers.h"
#include "providers/dns/targets.h"

namespace orbisk::dns_provider {
namespace {

using enum RdataField::Form;
using Parts = std::vector<std::string>;

std::string QuoteIfNeeded(const std::string& text) {
  if (text.starts_with("\\\"")) return InQuotes(Trim(text, "\\\""));
  return text.contains(' ') ? InQuotes(text) : text;
}

std::string FormatField(const RdataField& field, const tf::Value& record) {
  const tf::Value& value = record[field.attribute];
  switch (field.form) {
    case kNumber:
      return std::to_string(value.Int());
    case kDomain:
      return WithFinalDot(value.String());
    case kQuoted:
      return InQuotes(value.String());
    case kQuotedIfNeeded:
      return QuoteIfNeeded(value.String());
    case kCertType:
      return value.IsZero() ? std::to_string(record["type_value"].Int()) : value.String();
    default:
      return value.String();
  }
}

tf::Value::Member ParseField(const RdataField& field, const std::string& part) {
  const Result<int64_t> number = ParseInt(part);
  if (field.form == kNumber) return {std::string(field.attribute), number.ValueOr(0)};
  if (field.form == kCertType && number.ok()) return {"type_value", *number};
  return {std::string(field.attribute), part};
}

// Where the part at the start of the text ends.
size_t EndOfPart(RdataField::Form form, std::string_view text) {
  if (form == kRest || form == kOptionalRest) return text.size();
  size_t from = 0;
  if ((form == kQuoted || form == kQuotedIfNeeded) && text.starts_with('"')) {
    for (from = 1; from < text.size() && text[from] != '"';) from += text[from] == '\\' ? 2 : 1;
  }
  return std::min(text.find(' ', from), text.size());
}

// One part for each field and one for the target, if the type has them. Fewer when the text is short.
Parts SplitRdata(const RecordType& type, std::string_view text) {
  Parts parts;
  for (size_t i = 0, start = 0; i < type.fields.size() + type.targets.has_value(); ++i) {
    const RdataField::Form form = i < type.fields.size() ? type.fields[i].form : kWord;
    if (start > text.size() && form != kOptionalRest) break;
    const std::string_view rest = text.substr(std::min(start, text.size()));
    start += parts.emplace_back(rest.substr(0, EndOfPart(form, rest))).size() + 1;
  }
  return parts;
}

Error TooShort(const RecordType& type, std::string_view text) {
  return Errorf("{} record data {} has too few parts", type.name, Quote(text));
}

Result<Rdata> ParseTargets(const RecordType& type, const Rdata& rdata) {
  Rdata targets;
  if (!type.targets) return targets;
  for (const std::string& text : rdata) {
    const Parts parts = SplitRdata(type, text);
    if (parts.size() <= type.fields.size()) return TooShort(type, text);
    targets.push_back(parts.back());
  }
  return targets;
}

}  // namespace

Result<Rdata> buildRecordsList(const Logger& log, const RecordType& type, const tf::Value& record) {
  Parts parts;
  for (const RdataField& field : type.fields) parts.push_back(FormatField(field, record));
  if (!type.targets) return Rdata{Join(parts, " ")};
  parts.emplace_back();
  Rdata rdata;
  for (const std::string& target : record["target"].Strings()) {
    parts.back() = TRY(type.targets->sent(target));
    if (type.targets->log_sent) type.targets->log_sent(log, target, parts.back());
    rdata.push_back(Join(parts, " "));
  }
  return Sorted(std::move(rdata));
}

Result<std::vector<tf::Value::Member>> ParseRData(const Logger& log, std::string_view type_name, const Rdata& rdata) {
  log.Debug("ParseRData");
  std::vector<tf::Value::Member> attributes;
  if (rdata.empty()) return attributes;
  const RecordType* type = FindRecordType(type_name);
  if (!type || type->fields.empty()) {
    attributes.emplace_back("target", dns::ProcessRdata(log, rdata, type_name));
    return attributes;
  }
  attributes.emplace_back("target", TRY(ParseTargets(*type, rdata)));
  const Parts parts = SplitRdata(*type, rdata.front());
  if (parts.size() < type->fields.size()) {
    if (type->fields.back().form == kOptionalRest) return attributes;
    return TooShort(*type, rdata.front());
  }
  for (size_t i = 0; i < type->fields.size(); ++i) attributes.push_back(ParseField(type->fields[i], parts[i]));
  return attributes;
}

Rdata Sorted(Rdata rdata) {
  std::ranges::sort(rdata);
  return rdata;
}

std::string RdataSha(const Rdata& rdata) { return GetSHAString(Join(rdata, " ")); }

}  // namespace orbisk::dns_provider
