// The lists of a legacy policy's activation records, and the waits on them. A record names one property on one
// network; the records that one request made share their activation date, and a later date is a later request.
// They keep no state, so any number of callbacks may use them at once; two activations of one policy coordinate only
// through the platform.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "apiclient/flexrules/versions.h"
#include "providers/flexrules/activations/activation_strategy.h"

namespace orbisk::flexrules_provider {

using flexrules::PolicyActivation;
using PolicyActivationList = std::vector<PolicyActivation>;

// Newest first; the order of equal dates is not fixed.
void sortPolicyActivationsByDate(PolicyActivationList& records);

// The property of every record whose status is "active", sorted by byte value; duplicates stay.
std::vector<std::string> getActiveProperties(const PolicyActivationList& records);

// Whether a record's policy side says it failed.
bool IsFailedActivation(const PolicyActivation& record);

// The newest batch, when it holds each associated property on that version; else nothing.
PolicyActivationList filterActivations(PolicyActivationList records, int64_t version,
                                       const std::vector<std::string>& associated);

// Lists again, up to five times a minute apart, while the list is empty; it may still be empty after that.
Result<PolicyActivationList> waitForListPolicyActivations(const Context& ctx, const flexrules::Client& client,
                                                          const flexrules::ListPolicyActivationsRequest& request);

// Until the newest batch has every associated property active on the version and none of the removed ones.
Result<PolicyActivationList> waitForPolicyActivation(const Context& ctx, const flexrules::Client& client,
                                                     int64_t policy_id, int64_t version, const std::string& network,
                                                     const std::vector<std::string>& associated,
                                                     const std::vector<std::string>& removed);

// Until no activation of the policy is pending. The first look covers both networks, the later ones this network.
Status waitForNotPendingPolicyActivation(const Context& ctx, const flexrules::Client& client, int64_t policy_id,
                                         const std::string& network);

// Removes from the policy each active property that is no longer associated, and gives their names.
Result<std::vector<std::string>> syncToServerRemovedProperties(const Context& ctx, const flexrules::Client& client,
                                                               int64_t policy_id, const std::string& network,
                                                               const std::vector<std::string>& active,
                                                               const std::vector<std::string>& associated);

}  // namespace orbisk::flexrules_provider
