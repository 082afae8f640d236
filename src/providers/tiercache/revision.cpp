/*
 * Joins the user-set parts of a configuration into one text and hashes it, after sorting the
 * property IDs and locations so that the order in which they are listed does not count.
 */
#include "providers/tiercache/revision.h"

#include <algorithm>

#include "base/digest.h"
#include "base/text.h"

namespace orbisk::tiercache_provider {

std::string calculateRevision(const tiercache::Configuration& configuration) {
  auto property_ids = configuration.PropertyIDs.value_or(std::vector<std::string>());
  // Sorted as text, so "9" and "10" are joined as "10:9".
  std::ranges::sort(property_ids);
  auto locations = configuration.Locations;
  // Stable, so locations with equal traffic type IDs keep the order given.
  std::ranges::stable_sort(locations, {}, &tiercache::ConfigLocationResp::TrafficTypeID);

  std::string text =
      fmt::format("{}{}{}", configuration.Comments, Join(property_ids, ":"), configuration.RetainIdleObjects);
  // An absent threshold or e-mail list adds nothing to the text.
  if (configuration.CapacityAlertsThreshold) text += std::to_string(*configuration.CapacityAlertsThreshold);
  if (configuration.NotificationEmails) text += Join(*configuration.NotificationEmails, ":");
  for (const tiercache::ConfigLocationResp& location : locations) {
    text += fmt::format("{}{}{}", location.Comments, location.Capacity.Value, location.Capacity.Unit);
  }
  return Hex(Sha256(text)).substr(0, 20);
}

}  // namespace orbisk::tiercache_provider
