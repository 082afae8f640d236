// The process's response cache, for lookups that one Terraform run repeats. An entry lives for ten minutes by the
// clock of the context. The cache is off until the provider's configuration switches it on. Thread-safe.
#pragma once

#include <string>
#include <string_view>

#include "base/context.h"
#include "base/record.h"

namespace orbisk::cache {

inline constexpr Sentinel ErrCacheDisabled{"cache disabled"};
inline constexpr Sentinel ErrCacheEntryNotFound{"cache entry not found"};

void Enable(bool enabled);

// Stores the value as JSON, in place of any earlier one.
Status Set(const Context& ctx, std::string_view bucket, std::string_view key, record::Ref value);

// The JSON that Set stored.
Result<std::string> GetText(const Context& ctx, std::string_view bucket, std::string_view key);

template <class T>
Result<T> Get(const Context& ctx, std::string_view bucket, std::string_view key) {
  const std::string text = TRY(GetText(ctx, bucket, key));
  return Decode<T>(text);
}

}  // namespace orbisk::cache
