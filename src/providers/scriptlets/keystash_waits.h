// The key-value store is read from copies that catch up with a write after a while. These waits poll until it reads
// back what was written: the first read is made at once, and a pause of 5 seconds comes only before another.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "apiclient/scriptlets/client.h"
#include "apiclient/scriptlets/keystash.h"

namespace orbisk::scriptlets_provider {

// Each key's value, in the order of the keys; the first failure names its key.
Result<std::map<std::string, std::string>> getItems(const Context& ctx, const std::vector<std::string>& keys,
                                                    const scriptlets::Client& client,
                                                    const scriptlets::ItemsRequestParams& group);

// Until the namespace lists the group, or no longer does.
Status waitForKeyStashGroupCreation(const Context& ctx, const scriptlets::Client& client,
                                    const scriptlets::ItemsRequestParams& group);
Status waitForKeyStashGroupDeletion(const Context& ctx, const scriptlets::Client& client,
                                    const scriptlets::ItemsRequestParams& group);

// Until every item reads back as given, and every deleted key reads as not found.
Status waitForConsistentKeyStashDatabase(const Context& ctx, const scriptlets::Client& client,
                                         const std::map<std::string, std::string>& items,
                                         const std::vector<std::string>& deleted,
                                         const scriptlets::ItemsRequestParams& group);

}  // namespace orbisk::scriptlets_provider
