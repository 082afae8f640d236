// The per-policy objects and the platform's catalogues, read through the response cache: the first lookup of a kind
// fetches the whole list for its configuration version and policy (or the whole catalogue) and keeps it, and later
// ones, for any object of that list, filter what is kept. Writes do not touch what is kept, so a lookup after a write
// may see the list as it was, until the entry expires. With the cache off, a lookup is one direct request.
//
// Each kind has a lock of its own, held only while a miss fetches and stores, so concurrent misses make one request.
// Thread-safe.
#pragma once

#include "apiclient/crawlgate/client.h"
#include "core/meta.h"

namespace orbisk::crawlgate_provider {

enum class Lookup {
  // One object of a policy, by the request's ID.
  getBotDetectionAction,
  getCustomBotCategoryAction,
  getOrbiskBotCategoryAction,
  getTransactionalEndpoint,
  // A catalogue, by the name in the request's ID.
  getOrbiskBotCategoryList,
  getOrbiskDefinedBotList,
  getBotDetectionList,
};

// The first object of the policy's list whose ID is the request's, or "...with id: <ID> does not exist".
Result<Json> LookUp(const Context& ctx, Lookup lookup, const crawlgate::Request& request, const Meta& meta);

// The whole catalogue, or with a name only its first entry of that name while the cache is on, and every entry of it
// while it is off.
Result<crawlgate::ListResponse> LookUpCatalogue(const Context& ctx, Lookup lookup, const crawlgate::Request& request,
                                                const Meta& meta);

}  // namespace orbisk::crawlgate_provider
