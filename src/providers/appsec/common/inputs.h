// Optional inputs of the product's types: an attribute that is absent, empty or zero reads as not given.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/getters.h"

namespace orbisk::appsec_provider {

inline Result<std::string> OptionalString(std::string_view key, ResourceDataFetcher d) {
  Result<std::string> value = GetStringValue(key, d);
  if (value.Is(ErrAttributeAbsent)) return std::string();
  return value;
}

inline Result<int64_t> OptionalInt(std::string_view key, ResourceDataFetcher d) {
  Result<int64_t> value = GetIntValue(key, d);
  if (value.Is(ErrAttributeAbsent)) return int64_t{0};
  return value;
}

}  // namespace orbisk::appsec_provider
