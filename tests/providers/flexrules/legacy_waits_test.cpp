// Which records of a legacy policy's activation list make its newest batch.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "providers/flexrules/activations/legacy_waits.h"

namespace orbisk::flexrules_provider {
namespace {

using testing::UnorderedElementsAreArray;

// A record cut down to the three fields the cases vary. A date is a plain number, so 100 against
// 200 is enough to make an older and a newer batch.
struct Row {
  std::string property;
  int64_t version;
  int64_t date;
};

// Fields that a row does not name keep the defaults of PolicyActivation, and an empty list of rows
// gives an empty list of records.
PolicyActivationList Records(const std::vector<Row>& rows) {
  PolicyActivationList records;
  for (const Row& row : rows) {
    PolicyActivation record;
    record.PropertyInfo.Name = row.property;
    record.PolicyInfo.Version = row.version;
    record.PolicyInfo.ActivationDate = row.date;
    records.push_back(record);
  }
  return records;
}

std::vector<std::string> Properties(const PolicyActivationList& records) {
  std::vector<std::string> names;
  for (const PolicyActivation& record : records) names.push_back(record.PropertyInfo.Name);
  return names;
}

TEST(FilterActivations, KeepsTheNewestBatchWhenItHoldsEveryAssociatedPropertyOnTheVersion) {
  const struct {
    std::string name;
    std::vector<Row> records;
    std::vector<std::string> kept;
  } cases[] = {
      {"the newest batch, other properties and all",
       {{"old", 2, 100}, {"shop", 2, 200}, {"other", 1, 200}, {"blog", 2, 200}},
       {"shop", "other", "blog"}},
      {"an associated property on another version", {{"shop", 2, 200}, {"blog", 1, 200}}, {}},
      {"an associated property only in an older batch", {{"blog", 2, 100}, {"shop", 2, 200}}, {}},
      {"a newest record dated 0 joins every record",
       {{"shop", 2, 0}, {"blog", 2, 0}, {"old", 1, -5}},
       {"shop", "blog", "old"}},
      {"nothing", {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case asks for version 2 with blog and shop associated. In the first, the newest date is
    // 200, so `old` at 100 drops out, while `other` stays although it is on version 1: only the
    // associated names must be on the version asked for. Order is not compared.
    EXPECT_THAT(Properties(filterActivations(Records(c.records), 2, {"blog", "shop"})),
                UnorderedElementsAreArray(c.kept));
  }
}

}  // namespace
}  // namespace orbisk::flexrules_provider
