// Reads attributes that must be there: each getter fails with ErrAttributeAbsent, naming the key, for one that is not.
// For an optional attribute, OrZero of a getter, or `d.String(key)` and its like, give zero instead.
//
// ErrAttributeAbsent speaks of the plan, the state or the configuration; that the platform knows no such object is
// api::ErrNotFound (apiclient/road/problem.h), and the one is never tested for the other.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "core/raw_config.h"
#include "toolkit/plugin/resource_data.h"

namespace orbisk {

inline constexpr Sentinel ErrAttributeAbsent{"value not found"};
inline constexpr Sentinel ErrInvalidType{"value must be of the specified type"};
inline constexpr Sentinel ErrEmptyKey{"provided key cannot be empty"};

// What a getter reads from: resource data or a plan, where a zero value counts as missing, or a RawConfig, where only
// null does. A view, to be used as a parameter only.
class ResourceDataFetcher {
 public:
  ResourceDataFetcher(const plugin::ResourceView& data) : data_(&data) {}
  ResourceDataFetcher(const RawConfig& config) : config_(&config) {}

  // Null for a missing value. False is never missing.
  tf::Value Fetch(std::string_view key) const;

 private:
  const plugin::ResourceView* data_ = nullptr;
  const RawConfig* config_ = nullptr;
};

Result<std::string> GetStringValue(std::string_view key, ResourceDataFetcher d);
Result<int64_t> GetIntValue(std::string_view key, ResourceDataFetcher d);
Result<double> GetFloat64Value(std::string_view key, ResourceDataFetcher d);

// Resource data has no missing booleans: an unset one reads as false.
Result<bool> GetBoolValue(std::string_view key, ResourceDataFetcher d);

// Take these apart with Elements, Strings, Ints or Members. A null value has none.
Result<tf::Value> GetSetValue(std::string_view key, ResourceDataFetcher d);
Result<tf::Value> GetListValue(std::string_view key, ResourceDataFetcher d);
Result<tf::Value> GetMapValue(std::string_view key, ResourceDataFetcher d);

// A list whose elements must all be texts.
Result<std::vector<std::string>> GetTypedListValue(std::string_view key, ResourceDataFetcher d);

// The text under the key or, when that is missing, under the fallback key.
Result<std::string> ResolveKeyStringState(ResourceDataFetcher d, std::string_view key, std::string_view fallback_key);

// The first of these keys that holds a set, and that set.
Result<tf::Value::Member> GetExactlyOneOf(ResourceDataFetcher d, const std::vector<std::string_view>& keys);

// The getter's value, or zero where the attribute is absent; a value of the wrong type still fails:
//   const std::string notes = TRY(OrZero(GetStringValue("notes", d)));
//   const std::vector<std::string> hosts = TRY(OrZero(GetSetValue("hostnames", d))).Strings();
template <class T>
Result<T> OrZero(Result<T> value) {
  if (value.Is(ErrAttributeAbsent)) return T{};
  return value;
}

// Fails as the getters do for the first attribute whose row marks its field of the record present
// (`{.present = true}`, toolkit/plugin/field.h) and that is not, in the words of AbsentAsWritten.
Status CheckPresentFields(const plugin::ResourceView& d, const std::type_info& record);

// The record that the schema's rows give, once its present fields are there. In a create, an update or a data source's
// read, the refusal of an absent one is that of AbsentAsWritten, at the attribute.
template <class R>
Result<R> GetRecord(const plugin::ResourceView& d) {
  TRY(CheckPresentFields(d, typeid(R)));
  return d.Record<R>();
}

// A getter's refusal of an attribute that the configuration gives as 0, an empty text or an empty collection, in the
// apply of a create or an update or in a data source's read: still "value not found: <key>", at the attribute, and a
// detail that says what is wrong with the value written (plugin::BlankAsWritten; an attribute left null gets none).
// Anything else, and a refusal in a read, a delete or an import, as it is.
Error AbsentAsWritten(const Error& error, std::string_view key, const plugin::ResourceView& d);
template <class T>
Result<T> AsWritten(Result<T> value, std::string_view key, const plugin::ResourceView& d) {
  if (value.ok()) return value;
  return AbsentAsWritten(value.error(), key, d);
}

}  // namespace orbisk
