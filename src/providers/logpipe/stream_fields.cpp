/*
 * Reads the stream's nested delivery block and its property IDs into client records, writes
 * property IDs back as text, and decides whether a changed field list counts as a change. Both
 * block readers go through one helper that wants exactly one element, and a malformed block comes
 * back as an error for the caller. The suppressor uses the same delivery reader, because the
 * format found there decides whether order matters.
 */
#include "providers/logpipe/stream_fields.h"

#include <optional>
#include <set>

#include "base/log.h"
#include "base/text.h"
#include "toolkit/plugin/resource_data.h"

namespace orbisk::logpipe_provider {
namespace {

// The one element of a set of blocks, as an object.
const tf::Value* OnlyBlock(const tf::Value& set) {
  // No block and two or more blocks both give null, which the callers report as a missing
  // definition.
  const auto elements = set.Elements();
  return elements.size() == 1 ? &elements.front() : nullptr;
}

bool IsObject(const tf::Value& value) { return value.kind() == tf::Value::Kind::kObject; }

// Whether each new number is one of the old ones not yet matched, and all are matched; nothing for a list that is
// not of numbers.
std::optional<bool> SameFields(const Logger& log, const tf::Value& old_fields, const tf::Value& new_fields) {
  // With old [1, 2], new [2, 1] empties the set and gives true, while new [1, 1] gives false at
  // its second 1, since the first has erased it.
  std::set<int64_t> old_numbers;
  for (const tf::Value& number : old_fields.Elements()) {
    if (!number.IsWholeNumber()) {
      log.Warn("incorrect type in state's dataset_fields");
      return std::nullopt;
    }
    old_numbers.insert(number.Int());
  }
  for (const tf::Value& number : new_fields.Elements()) {
    if (!number.IsWholeNumber()) {
      log.Warn("incorrect type in upcoming dataset_fields");
      return std::nullopt;
    }
    if (old_numbers.erase(number.Int()) == 0) return false;
  }
  return old_numbers.empty();
}

}  // namespace

Result<logpipe::Frequency> GetFrequency(const tf::Value& set) {
  const tf::Value* block = OnlyBlock(set);
  if (!block) return Error("missing frequency definition");
  if (!IsObject(*block)) return Error("frequency has invalid structure");
  return logpipe::Frequency{.IntervalInSeconds = (*block)["interval_in_secs"].Int()};
}

Result<logpipe::DeliveryConfiguration> GetConfig(const tf::Value& set) {
  const tf::Value* block = OnlyBlock(set);
  if (!block) return Error("missing delivery configuration definition");
  if (!IsObject(*block)) return Error("delivery configuration has invalid structure");
  const tf::Value& frequency = (*block)["frequency"];
  if (frequency.IsNull()) return Error("missing frequency block in configuration");
  logpipe::DeliveryConfiguration configuration{.Format = (*block)["format"].String(),
                                               .Frequency = TRY(GetFrequency(frequency)),
                                               .UploadFilePrefix = (*block)["upload_file_prefix"].String(),
                                               .UploadFileSuffix = (*block)["upload_file_suffix"].String()};
  // An empty delimiter stays unset in the record. Delivery in stream_schema.cpp turns an unset one
  // into empty text again, so the two directions agree.
  if (const std::string& delimiter = (*block)["field_delimiter"].String(); !delimiter.empty()) {
    configuration.Delimiter = delimiter;
  }
  return configuration;
}

Result<std::vector<logpipe::PropertyID>> GetPropertiesList(const std::vector<std::string>& ids) {
  std::vector<logpipe::PropertyID> properties;
  for (std::string_view id : ids) {
    // "prp_123" and "123" both give 123. The first ID that does not parse ends the call with its
    // error, and no partial list is returned.
    if (id.starts_with("prp_")) id.remove_prefix(4);
    properties.push_back({TRY(ParseInt(id))});
  }
  return properties;
}

std::vector<std::string> PropertyToList(const std::vector<logpipe::Property>& properties) {
  std::vector<std::string> ids;
  // The IDs come out as bare digits, without the prefix; the suppressor on `properties` deals with
  // a configuration that writes it.
  for (const logpipe::Property& property : properties) ids.push_back(std::to_string(property.PropertyID));
  return ids;
}

// True drops the difference from the plan. `same_text` is the fallback wherever the lists are not
// compared as a whole, so an unreadable delivery block hides no change of text.
bool isOrderDifferent(const plugin::Difference& difference) {
  const bool same_text = difference.old_text == difference.new_text;
  const Logger log = Logger().With("LogPipe", "isOrderDifferent");
  const Result<logpipe::DeliveryConfiguration> configuration = GetConfig(difference.data.Get("delivery_configuration"));
  if (!configuration.ok()) {
    log.Warn("unable to convert config to correct structure");
    return same_text;
  }
  if (!difference.data.HasChange("dataset_fields") || configuration->Format == logpipe::kFormatStructured) {
    return same_text;
  }
  const plugin::ValueChange change = difference.data.GetChange("dataset_fields");
  // Lists of different length cannot be a mere reordering, so the plain comparison of the texts
  // decides.
  if (change.old_value.Size() != change.new_value.Size()) return same_text;
  return SameFields(log, change.old_value, change.new_value).value_or(same_text);
}

}  // namespace orbisk::logpipe_provider
