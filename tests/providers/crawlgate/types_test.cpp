// The product's type tables: every resource can also be read as a data source, and six data sources read what no
// resource manages.
#include <gmock/gmock.h>

#include <set>
#include <string>
#include <vector>

#include "providers/crawlgate/subprovider.h"

namespace orbisk::test {
namespace {

// Flattens a listing into a vector, so that its entries can be counted and walked.
template <class T>
std::vector<tf::Entry<T>> Entries(tf::Listing<T> listed) {
  std::vector<tf::Entry<T>> entries;
  tf::Append(entries, listed);
  return entries;
}

// A set drops repeated names, so the test compares its size with the number of entries to show
// that no name occurs twice.
template <class Entries>
std::set<std::string> Names(const Entries& entries) {
  std::set<std::string> names;
  for (const auto& entry : entries) names.emplace(entry.name);
  return names;
}

TEST(CrawlgateTypes, AreTwentyThreeResourcesAndTwentyNineDataSources) {
  const Subprovider& product = crawlgate_provider::kSubprovider;
  const auto resources = Entries(product.plugin.resources);
  const auto data_sources = Entries(product.plugin.data_sources);
  EXPECT_EQ(resources.size(), 23u);
  EXPECT_EQ(Names(resources).size(), 23u);
  EXPECT_EQ(data_sources.size(), 29u);
  EXPECT_EQ(Names(data_sources).size(), 29u);
  // The types are all served through `plugin`; one added to `framework` would escape the counts
  // above.
  EXPECT_TRUE(product.framework.resources.empty() && product.framework.data_sources.empty());

  // set_difference needs sorted input, which std::set gives, and keeps the names found among the
  // data sources alone. With 29 and 23 distinct names, six left over means that each resource has
  // a data source of its own name.
  std::set<std::string> without_resource;
  std::ranges::set_difference(Names(data_sources), Names(resources),
                              std::inserter(without_resource, without_resource.end()));
  EXPECT_THAT(
      without_resource,
      testing::ElementsAre("orbisk_crawlgate_bot_analytics_cookie_values", "orbisk_crawlgate_bot_detection",
                           "orbisk_crawlgate_bot_endpoint_coverage_report", "orbisk_crawlgate_orbisk_bot_category",
                           "orbisk_crawlgate_orbisk_defined_bot", "orbisk_crawlgate_response_action"));
}

}  // namespace
}  // namespace orbisk::test
