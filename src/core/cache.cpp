/*
 * Keeps JSON texts in one map for the whole process, each with the time at which it was stored.
 * Set encodes a value and puts it in; GetText takes a copy out, which the header's Get decodes.
 * Both look at the switch first, so a caller sees a disabled cache as a failure distinct from a
 * miss.
 */
#include "core/cache.h"

#include <atomic>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace orbisk::cache {
namespace {

constexpr Duration kLifeWindow = 10min;

class Store {
 public:
  void Put(const std::string& key, std::string json, Time now) {
    const std::lock_guard lock(mutex_);
    entries_[key] = {std::move(json), now};
  }

  std::optional<std::string> Find(const std::string& key, Time now) const {
    const std::lock_guard lock(mutex_);
    const auto entry = entries_.find(key);
    // An entry stored at 12:00:00 is still found at 12:10:00, but not at 12:10:01. Find removes
    // nothing; the next Put under the same key replaces an expired entry.
    if (entry == entries_.end() || now - entry->second.stored > kLifeWindow) return std::nullopt;
    return entry->second.json;
  }

 private:
  struct Entry {
    std::string json;
    Time stored;
  };

  mutable std::mutex mutex_;
  std::unordered_map<std::string, Entry> entries_;
};

constinit std::atomic<bool> switched_on = false;

Store& ProcessStore() {
  static Store store;
  return store;
}

Status RequireEnabled(const Logger& log) {
  if (switched_on) return {};
  log.Debug("cache disabled");
  return ErrCacheDisabled;
}

// The key comes first: bucket "appsec" and key "42" give "42:appsec".
std::string StoreKey(std::string_view bucket, std::string_view key) { return fmt::format("{}:{}", key, bucket); }

}  // namespace

void Enable(bool enabled) { switched_on = enabled; }

Status Set(const Context& ctx, std::string_view bucket, std::string_view key, record::Ref value) {
  const Logger log = Logger().With("cache", "CacheSet");
  TRY(RequireEnabled(log));
  const std::string store_key = StoreKey(bucket, key);
  // Encoded before the store is touched, so a value that cannot be encoded leaves an earlier entry
  // in place.
  std::string json = TRY(Encode(value).Wrap("failed to marshal object to cache"));
  log.Debug("cache set for for key {} [{} bytes]", store_key, json.size());
  ProcessStore().Put(store_key, std::move(json), ctx.Now());
  return {};
}

Result<std::string> GetText(const Context& ctx, std::string_view bucket, std::string_view key) {
  const Logger log = Logger().With("cache", "CacheGet");
  TRY(RequireEnabled(log));
  const std::string store_key = StoreKey(bucket, key);
  std::optional<std::string> json = ProcessStore().Find(store_key, ctx.Now());
  if (!json) {
    log.Debug("cache miss for key {}", store_key);
    return ErrCacheEntryNotFound;
  }
  log.Debug("cache get for for key {}: [{} bytes]", store_key, json->size());
  return std::move(*json);
}

}  // namespace orbisk::cache
