/*
 * Checks the CDN list of the multi-CDN settings, stopping at the first failure: the list must be
 * set, then each entry needs authentication, then one must be enabled.
 */
#include "apiclient/tiercache/multi_cdn.h"

#include <algorithm>

namespace orbisk::tiercache {

Status validateCDNs(const std::optional<std::vector<CDN>>& cdns) {
  if (!cdns) return Error("cannot be blank");
  if (std::ranges::any_of(*cdns, [](const CDN& cdn) { return !cdn.CDNAuthKeys && !cdn.IPACLCIDRs; })) {
    return Error(
        "at least one authentication method is required for CDN. Either IP ACL or header authentication must be "
        "enabled");
  }
  // An empty list passes the test above, which finds no offender, and is refused here, since
  // none_of holds for no elements.
  if (std::ranges::none_of(*cdns, &CDN::Enabled)) return Error("at least one of CDNs must be enabled");
  return {};
}

}  // namespace orbisk::tiercache
