/*
 * Answers which version of a configuration is the latest and which one may be changed, cloning the
 * latest when it is the staging or production version. Both lookups read the cache without a lock,
 * then take a mutex and read it again, so a caller that had to wait can use what the one before it
 * stored. What is cached is a whole configuration record, whose LatestVersion is the answer. After
 * a clone, the new number is written under both cache keys.
 */
#include "core/appsec_versions/config_version.h"

#include <fmt/format.h>

#include <mutex>

#include "apiclient/appsec/client.h"
#include "apiclient/appsec/configuration.h"
#include "core/cache.h"

namespace orbisk::appsec_versions {
namespace {

constexpr std::string_view kLogTag = "APPSEC";

appsec::Client Client(const Meta& meta) { return appsec::Client(meta.Session()); }

using appsec::GetConfigurationResponse;

// Each mutex serves all configurations, so a slow lookup of one holds up the others.
// RecordAsLatest takes the latest-version lock while the modifiable-version lock is held; taking
// them the other way round elsewhere could deadlock.
std::mutex modifiable_version_mutex;
std::mutex latest_version_mutex;

// Gives, for example, "getLatestConfigVersion:42". The function's name keeps the two answers
// apart, since the latest version may be one that is in use and must not be handed out as
// modifiable.
std::string CacheKey(std::string_view function, int config_id) { return fmt::format("{}:{}", function, config_id); }

// These two errors mean that the API has to be asked. Another cache error fails the lookup.
bool IsMissOrOff(const Error& error) {
  return error.Is(cache::ErrCacheEntryNotFound) || error.Is(cache::ErrCacheDisabled);
}

// A store that fails for any reason but the switched-off cache is logged and otherwise ignored.
template <class Message>
void Store(const Context& ctx, std::string_view key, const GetConfigurationResponse& record, Message log_failure) {
  const Status stored = cache::Set(ctx, kCacheBucket, key, record);
  if (!stored.ok() && !stored.Is(cache::ErrCacheDisabled)) log_failure(stored.error());
}

Result<GetConfigurationResponse> Cached(const Context& ctx, std::string_view key) {
  return cache::Get<GetConfigurationResponse>(ctx, kCacheBucket, key);
}

// Under the latest-version lock, so that a lookup under way cannot put back the version before the clone.
void RecordAsLatest(const Context& ctx, int config_id, const GetConfigurationResponse& record) {
  const std::lock_guard lock(latest_version_mutex);
  Store(ctx, CacheKey("getLatestConfigVersion", config_id), record,
        [&](const Error& error) { ctx.Log().Error("error caching latestVersion into cache: {}", error); });
}

int Found(const Context& ctx, const GetConfigurationResponse& record) {
  ctx.Log().Debug("Found config {}, returning {} as its latest version", record.ID, record.LatestVersion);
  return record.LatestVersion;
}

// The slow path of getModifiableConfigVersion, under its lock.
Result<int> ModifiableVersion(const Context& ctx, const std::string& key, int config_id, std::string_view resource,
                              const Meta& meta) {
  // The second look, now under the lock: a caller that held it before may have stored the version
  // in the meantime, which spares this one the requests.
  const auto cached = Cached(ctx, key);
  if (cached.ok()) {
    ctx.Log().Debug("Resource {} returning modifiable version {} from cache", resource, cached->LatestVersion);
    return cached->LatestVersion;
  }
  if (!IsMissOrOff(cached.error())) {
    ctx.Log().Error("error reading from cache: {}", cached.error());
    return cached.error();
  }

  ctx.Log().Debug("Resource {} calling GetConfigurations", resource);
  auto found = Client(meta).GetConfiguration(ctx, {.ConfigID = config_id});
  if (!found.ok()) {
    ctx.Log().Error("error calling 'getConfiguration': {}", found.error());
    return found.error();
  }
  GetConfigurationResponse configuration = *std::move(found);
  const int latest = configuration.LatestVersion;
  // With latest 6, staging 5 and production 3, version 6 is in neither place and is returned as it
  // is. With latest 5 and staging 5 it must be cloned first, so that the version in use stays
  // untouched.
  if (latest != configuration.StagingVersion && latest != configuration.ProductionVersion) {
    Store(ctx, key, configuration,
          [&](const Error&) { ctx.Log().Error("unable to set latestVersion {} into cache", latest); });
    ctx.Log().Debug("Resource {} caching and returning latestVersion {} (staging version {}, production version {})",
                    resource, latest, configuration.StagingVersion, configuration.ProductionVersion);
    return latest;
  }

  ctx.Log().Debug("Resource {} cloning configuration version {}", resource, latest);
  const auto clone = Client(meta).CreateConfigurationVersionClone(
      ctx, {.ConfigID = config_id, .CreateFromVersion = latest, .RuleUpdate = false});
  if (!clone.ok()) {
    ctx.Log().Error("error calling 'createConfigurationVersionClone': {}", clone.error());
    return clone.error();
  }
  // The record read before the clone is reused with the new number alone replaced, which saves
  // another request. Its staging and production versions remain as read.
  configuration.LatestVersion = clone->Version;
  Store(ctx, key, configuration, [&](const Error& error) {
    ctx.Log().Error("unable to set latestVersion {} into cache: {}", clone->Version, error);
  });
  // Without this, getLatestConfigVersion could go on answering from its cache with the version
  // that was cloned.
  RecordAsLatest(ctx, config_id, configuration);
  ctx.Log().Debug("Resource {} caching and returning new cloned version {} as modifiable version", resource,
                  clone->Version);
  return clone->Version;
}

// The slow path of getLatestConfigVersion, under its lock.
Result<int> LatestVersion(const Context& ctx, const std::string& key, int config_id, const Meta& meta) {
  // Read again under the lock, which RecordAsLatest takes too, so this also sees the number of a
  // clone recorded while the caller waited.
  const auto cached = Cached(ctx, key);
  if (cached.ok()) return Found(ctx, *cached);
  if (!IsMissOrOff(cached.error())) {
    ctx.Log().Error("error reading from cache: {}", cached.error());
    return cached.error();
  }
  const auto found = Client(meta).GetConfiguration(ctx, {.ConfigID = config_id});
  if (!found.ok()) {
    ctx.Log().Error("error calling GetConfiguration: {}", found.error());
    return found.error();
  }
  // Stored before the lock is released, so that the next caller in line finds it. A failed store
  // costs a later request, not this answer.
  Store(ctx, key, *found,
        [&](const Error& error) { ctx.Log().Error("error caching latestVersion into cache: {}", error); });
  ctx.Log().Debug("Caching and returning {} as latest version of config {}", found->LatestVersion, config_id);
  return found->LatestVersion;
}

}  // namespace

Result<int> getModifiableConfigVersion(const Context& call, int config_id, std::string_view resource,
                                       const Meta& meta) {
  const Context ctx = meta.WithLog(call, kLogTag, "getModifiableConfigVersion");
  const std::string key = CacheKey("getModifiableConfigVersion", config_id);
  // An error is not judged here: the slow path repeats the read and tells a miss from a real
  // failure.
  if (const auto cached = Cached(ctx, key); cached.ok()) {
    ctx.Log().Debug("Resource {} returning modifiable version {} from cache", resource, cached->LatestVersion);
    return cached->LatestVersion;
  }
  ctx.Log().Debug("Resource {} requesting mutex lock", resource);
  // Held across the requests, the clone included. Two callers that both found the latest version
  // in use would otherwise each clone it.
  std::unique_lock lock(modifiable_version_mutex);
  Result<int> version = ModifiableVersion(ctx, key, config_id, resource, meta);
  // Logged just before the release, which comes when `lock` goes out of scope.
  ctx.Log().Debug("Resource {} releasing mutex lock", resource);
  return version;
}

Result<int> getLatestConfigVersion(const Context& call, int config_id, const Meta& meta) {
  const Context ctx = meta.WithLog(call, kLogTag, "getLatestConfigVersion");
  const std::string key = CacheKey("getLatestConfigVersion", config_id);
  // As above, a failed read falls through to the locked path, which decides whether it is an
  // error.
  if (const auto cached = Cached(ctx, key); cached.ok()) return Found(ctx, *cached);
  std::unique_lock lock(latest_version_mutex);
  Result<int> version = LatestVersion(ctx, key, config_id, meta);
  ctx.Log().Debug("Unlocking latest version mutex");
  return version;
}

}  // namespace orbisk::appsec_versions
