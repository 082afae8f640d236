/*
 * Looks attributes up by key and gives them back as typed values or as errors built on the
 * header's sentinels. The getters end in GetValue, which refuses an empty key, then a missing
 * value, then one of the wrong kind, so nothing is unwrapped before its kind is known. What counts
 * as missing is settled in ResourceDataFetcher::Fetch. Callers that try several keys go on after
 * ErrAttributeAbsent and stop at other errors.
 */
#include "core/getters.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/text.h"
#include "toolkit/plugin/refused.h"

namespace orbisk {
namespace {

using Kind = tf::Value::Kind;

Error WrongType(std::string_view key, std::string_view type_name) {
  return Errorf("{}: {}, {}", ErrInvalidType, key, Quote(type_name));
}

Result<tf::Value> GetValue(std::string_view key, ResourceDataFetcher d, Kind kind, std::string_view type_name) {
  if (key.empty()) return Errorf("{}: {}", ErrEmptyKey, key);
  tf::Value value = d.Fetch(key);
  if (value.IsNull()) return Errorf("{}: {}", ErrAttributeAbsent, key);
  if (value.kind() != kind) return WrongType(key, type_name);
  return value;
}

}  // namespace

tf::Value ResourceDataFetcher::Fetch(std::string_view key) const {
  if (config_) return config_->GetOk(key).value_or(tf::Value());
  if (const auto value = data_->GetOk(key)) return *value;
  // GetOk gives nothing for a zero value, so a boolean that is false ends up here. Its kind tells
  // it from a missing text or number, which stays null.
  return data_->Get(key).kind() == Kind::kBool ? tf::Value(false) : tf::Value();
}

Result<std::string> GetStringValue(std::string_view key, ResourceDataFetcher d) {
  const tf::Value text = TRY(GetValue(key, d, Kind::kString, "string"));
  return text.String();
}

Result<int64_t> GetIntValue(std::string_view key, ResourceDataFetcher d) {
  const tf::Value number = TRY(GetValue(key, d, Kind::kNumber, "int"));
  // The number kind also covers fractions: 1.5 passes GetValue and is refused here as not an
  // "int".
  if (!number.IsWholeNumber()) return WrongType(key, "int");
  return number.Int();
}

Result<double> GetFloat64Value(std::string_view key, ResourceDataFetcher d) {
  return TRY(GetValue(key, d, Kind::kNumber, "float64")).Float();
}

Result<bool> GetBoolValue(std::string_view key, ResourceDataFetcher d) {
  return TRY(GetValue(key, d, Kind::kBool, "bool")).Bool();
}

Result<tf::Value> GetSetValue(std::string_view key, ResourceDataFetcher d) {
  return GetValue(key, d, Kind::kSet, "set");
}

Result<tf::Value> GetListValue(std::string_view key, ResourceDataFetcher d) {
  return GetValue(key, d, Kind::kList, "list");
}

Result<tf::Value> GetMapValue(std::string_view key, ResourceDataFetcher d) {
  return GetValue(key, d, Kind::kObject, "map");
}

Result<std::vector<std::string>> GetTypedListValue(std::string_view key, ResourceDataFetcher d) {
  const tf::Value list = TRY(GetListValue(key, d));
  const auto is_text = [](const tf::Value& element) { return element.kind() == Kind::kString; };
  if (!std::ranges::all_of(list.Elements(), is_text)) return WrongType(key, "string");
  return list.Strings();
}

Result<std::string> ResolveKeyStringState(ResourceDataFetcher d, std::string_view key, std::string_view fallback_key) {
  Result<std::string> text = GetStringValue(key, d);
  // A value of the wrong type under the first key is returned as an error, not hidden by the
  // fallback. When both are missing, the error names the fallback key.
  return text.Is(ErrAttributeAbsent) ? GetStringValue(fallback_key, d) : text;
}

Result<tf::Value::Member> GetExactlyOneOf(ResourceDataFetcher d, const std::vector<std::string_view>& keys) {
  for (const std::string_view key : keys) {
    const Result<tf::Value> set = GetSetValue(key, d);
    if (set.ok()) return tf::Value::Member(key, *set);
    // An attribute that is there but is no set ends the search; later keys are not tried.
    if (!set.Is(ErrAttributeAbsent)) return set.error();
  }
  // The bare sentinel, naming no key, also when `keys` is empty.
  return ErrAttributeAbsent;
}

Error AbsentAsWritten(const Error& error, std::string_view key, const plugin::ResourceView& d) {
  if (!error.Is(ErrAttributeAbsent) || d.GetRawConfig().IsNull()) return error;
  // Get, unlike Fetch, keeps a zero value, so null here means that nothing was written and there
  // is nothing to explain.
  if (d.Get(key).IsNull()) return error;
  const std::string wrong = plugin::BlankAsWritten(d, key, plugin::RefuserOf(d, key));
  // Still ErrAttributeAbsent, under the same summary.
  return Error(fmt::format("`{}` {}. It stopped there{}.", key, wrong, d.IsDataSource() ? "" : ", changing nothing"),
               {error})
      .Titled(std::string(error.Summary()))
      .At(std::string(key));
}

Status CheckPresentFields(const plugin::ResourceView& d, const std::type_info& record) {
  for (const std::string_view key : plugin::PresentFields(d.Declared(), record)) {
    // Read as resource data: 0 or "" counts as absent, while false passes.
    if (ResourceDataFetcher(d).Fetch(key).IsNull()) {
      return AbsentAsWritten(Errorf("{}: {}", ErrAttributeAbsent, key), key, d);
    }
  }
  return {};
}

}  // namespace orbisk
