/*
 * Checks the two pure functions behind the list modes: one works out the elements an update sends,
 * the other those the state keeps. The results come back sorted and in one letter case.
 */
#include "providers/networklist/elements.h"

#include <gmock/gmock.h>

namespace orbisk::networklist_provider {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(NetworkListElements, AnUpdateSendsWhatTheModeAsks) {
  // `x` and `X` count as one element, `z` is new and `y` was there already.
  EXPECT_THAT(ElementsToSend("APPEND", {"x", "z"}, {"X", "y"}), ElementsAre("x", "y", "z"));
  EXPECT_THAT(ElementsToSend("REMOVE", {"b"}, {"a", "B", "b", "c"}), ElementsAre("a", "c"));
  EXPECT_THAT(ElementsToSend("REPLACE", {"10.0.0.1", "2001:DB8::1"}, {"9.9.9.9"}),
              ElementsAre("10.0.0.1", "2001:db8::1"));
}

TEST(NetworkListElements, StateKeepsWhatTheModeTracks) {
  EXPECT_THAT(ElementsToKeep("APPEND", {"1.1.1.1"}, {"1.1.1.1", "2.2.2.2"}), ElementsAre("1.1.1.1"));
  // While none of the removed items is back, the configuration; when some are, those; when all are, nothing.
  EXPECT_THAT(ElementsToKeep("REMOVE", {"a", "b"}, {"c"}), ElementsAre("a", "b"));
  EXPECT_THAT(ElementsToKeep("REMOVE", {"a", "b"}, {"B", "c"}), ElementsAre("b"));
  EXPECT_THAT(ElementsToKeep("REMOVE", {"a", "b"}, {"B", "a"}), IsEmpty());
  EXPECT_THAT(ElementsToKeep("", {}, {"us", "ca"}), ElementsAre("CA", "US"));
  // The same two countries come back in lower or upper case by their order in the configuration:
  // here the last one, `ca`, sets the case, and below it is `US`.
  EXPECT_THAT(ElementsToKeep("REPLACE", {"US", "ca"}, {"US", "CA"}), ElementsAre("ca", "us"));
  EXPECT_THAT(ElementsToKeep("REPLACE", {"ca", "US"}, {"US", "CA"}), ElementsAre("CA", "US"));
}

}  // namespace
}  // namespace orbisk::networklist_provider
