/*
 * Pins the revisions that calculateRevision gives for known configurations, with options set,
 * unset and addresses added.
 */
#include "providers/tiercache/revision.h"

#include <gtest/gtest.h>

namespace orbisk::tiercache_provider {
namespace {

// States already hold such values, so a change in how they are computed would make unchanged
// configurations look changed. Expected values that no longer match point to that and are not
// simply to be replaced.
TEST(Revision, StaysWhatStatesHold) {
  tiercache::Configuration configuration{.CapacityAlertsThreshold = 75,
                                         .Comments = "abc",
                                         .Locations = {{"y", 3, {1, "TB"}}, {"x", 1, {10, "GB"}}},
                                         .PropertyIDs = std::vector<std::string>{"2", "10"},
                                         .RetainIdleObjects = true};
  EXPECT_EQ(calculateRevision(configuration), "96b814baafcef7e7559e");

  configuration.CapacityAlertsThreshold.reset();
  configuration.RetainIdleObjects = false;
  configuration.Locations.erase(configuration.Locations.begin());
  EXPECT_EQ(calculateRevision(configuration), "a8c6b37120c9adeb30c0");

  configuration.NotificationEmails = {"b@example.com", "a@example.com"};
  EXPECT_EQ(calculateRevision(configuration), "a691c9f55616226abb21");
}

}  // namespace
}  // namespace orbisk::tiercache_provider
