/*
 * Checks two helpers of the provider directly, without Terraform or a sandbox: the merge of a list
 * in the state with the one read from the platform, and the parsing of a datacenter's ID. Both run
 * through tables of cases.
 */
#include <gtest/gtest.h>

#include "providers/loadsteer/common/lists.h"
#include "providers/loadsteer/datacenters/datacenter_id.h"

namespace orbisk::loadsteer_provider {
namespace {

using List = std::vector<std::string>;

TEST(ReconcileLists, KeepsTheStatesOrderOfWhatThePlatformStillHas) {
  // Each row is state, read, merged. State b, a with read a, b, c gives b, a, c: shared entries
  // keep the state's order and new ones follow. A duplicate on either side comes out once.
  const std::tuple<List, List, List> cases[] = {
      {{"a", "b", "c"}, {"c", "a"}, {"a", "c"}},
      {{"a", "b"}, {"b", "a", "d"}, {"a", "b", "d"}},
      {{}, {"x", "y"}, {"x", "y"}},
      {{"a", "a"}, {"a"}, {"a"}},
      {{"a"}, {"a", "a"}, {"a"}},
      {{"a"}, {}, {}},
      {{}, {}, {}},
      {{"b", "a"}, {"a", "b", "c"}, {"b", "a", "c"}},
  };
  const Meta meta(nullptr, Logger(), "");
  for (const auto& [state, read, merged] : cases) EXPECT_EQ(ReconcileLists(meta, state, read), merged);
}

TEST(ParseDatacenterID, SplitsAtTheFirstColon) {
  const auto parsed = ParseDatacenterID("demo:3131");
  ASSERT_TRUE(parsed.ok());
  EXPECT_EQ(parsed->domain, "demo");
  EXPECT_EQ(parsed->id, 3131);
  EXPECT_EQ(DatacenterID("demo", 3131), "demo:3131");

  // An empty message means that only the refusal is checked, not its wording. "demo:31:31" fails
  // because the split leaves "31:31" as the number.
  const std::pair<std::string_view, std::string> refused[] = {
      {"demo", "Datacenter ID, demo, is invalid"},
      {":3131", "Datacenter ID, :3131, is invalid"},
      {"demo:", ""},
      {"demo:x", ""},
      {"demo:31:31", ""},
      {"demo:99999999999", "Datacenter ID, demo:99999999999, is out of range"},
  };
  for (const auto& [id, message] : refused) {
    const auto outcome = ParseDatacenterID(id);
    ASSERT_FALSE(outcome.ok()) << id;
    if (!message.empty()) {
      EXPECT_EQ(outcome.error().Text(), message);
    }
  }
}

}  // namespace
}  // namespace orbisk::loadsteer_provider
