/*
 * Answers lookups from whole lists kept in the response cache. LookUp and LookUpCatalogue pick a
 * row of kKinds and a cache key and call Kept, which reads the cache without a lock; if that read
 * fails it takes the row's lock, and Fetched reads again, fetches and stores. A disabled cache is
 * the exception: Kept sets `off`, and the caller asks the platform directly. Otherwise the caller
 * picks from the list by the request's ID.
 */
#include "providers/crawlgate/lookups.h"

#include <fmt/format.h>

#include <mutex>

#include "apiclient/crawlgate/catalogues.h"
#include "apiclient/crawlgate/policy.h"
#include "core/cache.h"
#include "providers/crawlgate/product.h"

namespace orbisk::crawlgate_provider {
namespace {

constexpr std::string_view kBucket = "crawlgate";

// The catalogue rows leave `single`, `found` and `missing` unset, so they serve LookUpCatalogue
// and not LookUp, which dereferences the first and formats with the other two.
struct Kind {
  std::string_view key;  // Of the cache entry, before the version and policy; and the log's label.
  const crawlgate::Op* list;
  const crawlgate::Op* single;  // Asked instead while the cache is off; a catalogue asks its list.
  std::string_view member;      // Of each element, compared with the request's ID.
  // Takes four placeholders, filled in that order. fmt::runtime puts the check of the pattern off
  // to the call, so a pattern that asks for more compiles and throws there.
  std::string_view found;       // With the configuration, version, policy and ID.
  std::string_view missing;     // With the ID.
  std::string_view cached;      // What a failed store names.
};

// KindOf indexes this array by the enum's number, so the rows must stand in the order of Lookup. A
// row out of place would still compile and ask for another kind's list.
constexpr Kind kKinds[] = {
    {"getBotDetectionAction", &crawlgate::kGetBotDetectionActionList, &crawlgate::kGetBotDetectionAction, "detectionId",
     "Found bot detection action for config {} version {} security policy {} bot detection {}",
     "BotDetectionAction with id: {} does not exist", "botDetectionActions"},
    {"getCustomBotCategoryAction", &crawlgate::kGetCustomBotCategoryActionList, &crawlgate::kGetCustomBotCategoryAction,
     "categoryId", "Found custom bot category action for config {} version {} security policy {} category {}",
     "CustomBotCategoryAction with id: {} does not exist", "customBotCategoryActions"},
    {"getOrbiskBotCategoryAction", &crawlgate::kGetOrbiskBotCategoryActionList, &crawlgate::kGetOrbiskBotCategoryAction,
     "categoryId", "Found orbisk bot category action for config {} version {} security policy {} category {}",
     "OrbiskBotCategoryAction with id: {} does not exist", "orbiskBotCategoryActions"},
    {"getTransactionalEndpoint", &crawlgate::kGetTransactionalEndpointList, &crawlgate::kGetTransactionalEndpoint,
     "operationId", "Found transactional endpoint for config {} version {} security policy {} operation {}",
     "TransactionalEndpoint with id: {} does not exist", "transactionalEndpoints"},
    {.key = "getOrbiskBotCategory",
     .list = &crawlgate::kGetOrbiskBotCategoryList,
     .member = "categoryName",
     .cached = "orbiskBotCategoryList"},
    {.key = "getOrbiskDefinedBot",
     .list = &crawlgate::kGetOrbiskDefinedBotList,
     .member = "botName",
     .cached = "orbiskDefinedBotList"},
    {.key = "getBotDetection",
     .list = &crawlgate::kGetBotDetectionList,
     .member = "detectionName",
     .cached = "botDetectionList"},
};

// The lock at an index belongs to the row at that index. It covers its kind for every
// configuration and policy, so misses for two policies of one kind wait for each other.
std::mutex locks[std::size(kKinds)];

const Kind& KindOf(Lookup lookup) { return kKinds[static_cast<size_t>(lookup)]; }

bool IsMissOrOff(const Error& error) {
  return error.Is(cache::ErrCacheEntryNotFound) || error.Is(cache::ErrCacheDisabled);
}

// Passes the cache's error on unchanged, because the callers tell a miss and a disabled cache from
// other failures by it.
Status ReadCache(const Context& ctx, std::string_view key, crawlgate::ListResponse& into) {
  const std::string text = TRY(cache::GetText(ctx, kBucket, key));
  return DecodeInto(text, into);
}

// Held from a miss to the end of the lookup, and said so just before it is let go.
class Held {
 public:
  // Keeps references only, so the context and the lock must outlive it.
  Held(const Context& ctx, std::mutex& lock) : ctx_(ctx), lock_(lock) { lock_.lock(); }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  ~Held() {
    ctx_.Log().Debug("Unlocking mutex");
    lock_.unlock();
  }

 private:
  const Context& ctx_;
  std::mutex& lock_;
};

// The list under the key, fetched and kept on a miss. The second look finds what a caller that held the lock before
// this one stored.
Result<crawlgate::ListResponse> Fetched(const Context& ctx, const Kind& kind, const Meta& meta, std::string_view key,
                                        crawlgate::Request whole) {
  crawlgate::ListResponse list{.key = kind.list->list_key};
  const Status cached = ReadCache(ctx, key, list);
  if (cached.ok()) return list;
  // Only a miss or a disabled cache leads on to a fetch; any other failure of the read ends the
  // lookup.
  if (!IsMissOrOff(cached.error())) {
    ctx.Log().Error("error reading from cache: {}", cached.error());
    return cached.error();
  }
  // The request may name one object, but what is kept must serve every ID under the key, so the
  // list is asked for without one.
  whole.ID.clear();
  list = TRY(Logged(ctx, kind.list->name, Client(meta).List(ctx, *kind.list, whole)));
  const Status stored = cache::Set(ctx, kBucket, key, list);
  // A store refused because the cache is off does no harm, as the list is at hand. Any other
  // failed store fails the lookup, even though the fetch succeeded.
  if (!stored.ok() && !stored.Is(cache::ErrCacheDisabled)) {
    ctx.Log().Error("error caching {} into cache: {}", kind.cached, stored.error());
    return stored.error();
  }
  return list;
}

// The kept list, or nothing yet while the cache is off (`off`), or the failure of reading or fetching it.
Result<crawlgate::ListResponse> Kept(const Context& ctx, const Kind& kind, const Meta& meta, std::string_view key,
                                     const crawlgate::Request& request, bool& off) {
  crawlgate::ListResponse list{.key = kind.list->list_key};
  const Status cached = ReadCache(ctx, key, list);
  off = !cached.ok() && cached.Is(cache::ErrCacheDisabled);
  // A failure that is neither a miss nor a disabled cache goes on as well: Fetched reads again
  // under the lock and reports it if it is still there.
  if (cached.ok() || off) return list;
  // The index is the row's distance from the start of kKinds, so `kind` must refer into that
  // array; a copy of a row would give a meaningless index. The lock is released after the return
  // value is made, so the store is done by then.
  const Held held(ctx, locks[&kind - kKinds]);
  return Fetched(ctx, kind, meta, key, request);
}

Result<Json> First(const Context& ctx, const Kind& kind, const crawlgate::ListResponse& list,
                   const crawlgate::Request& request) {
  for (const Json& element : list.items.value_or(std::vector<Json>{})) {
    const Json* id = element.Find(kind.member);
    // An element whose member is absent or not a text is passed over without an error: a number 7
    // does not match the ID "7".
    if (!id || !id->IsString() || id->String() != request.ID) continue;
    ctx.Log().Debug("{}", fmt::format(fmt::runtime(kind.found), request.ConfigID, request.Version,
                                      request.SecurityPolicyID, request.ID));
    return element;
  }
  return Error(fmt::format(fmt::runtime(kind.missing), request.ID), {api::ErrNotFound});  // The platform has none.
}

}  // namespace

Result<Json> LookUp(const Context& call, Lookup lookup, const crawlgate::Request& request, const Meta& meta) {
  const Kind& kind = KindOf(lookup);
  const Context ctx = meta.WithLog(call, "CrawlGate", kind.key);
  // Configuration 42, version 7 and policy abc1_12345 give
  // "getBotDetectionAction:42:7:abc1_12345". The object's ID stays out, since all objects of the
  // policy share the entry.
  const std::string key =
      fmt::format("{}:{}:{}:{}", kind.key, request.ConfigID, request.Version, request.SecurityPolicyID);
  bool off = false;
  const crawlgate::ListResponse list = TRY(Kept(ctx, kind, meta, key, request, off));
  // Must come before First: the list is empty while the cache is off, and First would report an
  // existing object as missing.
  if (off) return Client(meta).Document(ctx, *kind.single, request);
  return First(ctx, kind, list, request);
}

Result<crawlgate::ListResponse> LookUpCatalogue(const Context& call, Lookup lookup, const crawlgate::Request& request,
                                                const Meta& meta) {
  const Kind& kind = KindOf(lookup);
  const Context ctx = meta.WithLog(call, "CrawlGate", kind.key);
  bool off = false;
  // The key is the kind's alone, so one entry serves every configuration and policy.
  crawlgate::ListResponse list = TRY(Kept(ctx, kind, meta, kind.key, request, off));
  // The request goes out with its ID here, whereas Fetched clears it.
  if (off) return Client(meta).List(ctx, *kind.list, request);
  if (request.ID.empty()) return list;
  crawlgate::ListResponse first{.key = list.key};
  for (Json& element : list.items.value_or(std::vector<Json>{})) {
    const Json* name = element.Find(kind.member);
    if (!name || !name->IsString() || name->String() != request.ID) continue;
    first.items = std::vector<Json>{std::move(element)};
    break;
  }
  // When no name matches, `items` stays unset and the result is still a success, where LookUp
  // would give a not-found error.
  return first;
}

}  // namespace orbisk::crawlgate_provider
