#include "providers/property/edgehostnames/edge_name.h"

#include "apiclient/propctl/settings.h"
#include "base/text.h"

namespace orbisk::property_provider {

EdgeName SplitEdgeName(std::string_view name) {
  const std::string lower = ToLower(name);
  EdgeName split{.Prefix = lower, .Suffix = propctl::EdgeDomainOf(propctl::kStandardTLS)};
  for (const std::string_view network : propctl::kSecureNetworks) {
    const std::string domain = propctl::EdgeDomainOf(network);
    const std::string_view prefix = TrimSuffix(lower, "." + domain);
    // The domains are settings, so one may lie within another: the longest wins.
    if (prefix.size() < split.Prefix.size()) split = {std::string(prefix), domain, std::string(network)};
  }
  return split;
}

}  // namespace orbisk::property_provider
