// A client list's items: the one request that brings the platform's items to the configured ones, and whether that
// makes a new version. Items are matched by their value, exactly.
#pragma once

#include <string>
#include <vector>

#include "apiclient/clientlist/lists.h"
#include "toolkit/value/value.h"

namespace orbisk::clientlist_provider {

// The configured item blocks, in their order.
std::vector<clientlist::ListItemPayload> ConfiguredItems(const tf::Value& items);

// Fails at the first value that two items share.
Status validateItemsUniqueness(const tf::Value& items);

// Values that the platform lacks are appended, those that differ updated, and those that the configuration lacks
// deleted by value alone. Each of the three is sent, empty or not.
clientlist::UpdateClientListItemsRequest getListItemsUpdateReq(const clientlist::GetClientListResponse& list,
                                                               const tf::Value& items);

// As multisets.
bool isEqualTags(std::vector<std::string> a, std::vector<std::string> b);

// A new version comes of items added, removed or replaced, or of an expiration date changed; not of descriptions
// or tags. Null stands for absent.
Result<bool> isVersionUpdateRequired(const tf::Value& prior, const tf::Value& planned);

}  // namespace orbisk::clientlist_provider
