// Reading one version of a load-balancer configuration: the highest, or the one asked for, and the failures told.
#include <fmt/format.h>

#include "tests/support/product/fixture.h"
#include "tests/support/sandbox/flexrules/load_balancers.h"

namespace orbisk::test {
namespace {

using testing::IsEmpty;

// Built from the two labels that DataConfig writes, the type and the name "it". The three have to
// agree, or State(kData) asks for a data source that the configuration doesn't hold.
constexpr char kData[] = "data.orbisk_flexrules_jovarin.it";

// Doubled braces come out of fmt as single ones. The text in `more` lands as one further line of
// the block, so DataConfig("version = 2") asks for that version.
std::string DataConfig(std::string_view more = "") {
  return fmt::format(R"(
    data "orbisk_flexrules_jovarin" "it" {{
      origin_id = "lb_one"
      {}
    }})",
                     more);
}

// Every test starts from one origin, lb_one, with versions 1, 2 and 5. GoogleTest builds a new
// fixture for each test, so a version that one test deletes or clears is there again for the next.
class FlexrulesJovarinData : public ProductTest {
 protected:
  FlexrulesJovarinData() {
    FlexrulesLoadBalancers::Origin& origin = balancers.Origins["lb_one"] = {.ID = "lb_one"};
    // The gap matters: the highest number, 5, differs from the count of versions, 3, so a read
    // that mixed up the two would show.
    for (const int number : {1, 2, 5}) {
      origin.Versions[number] = {{"originID", "lb_one"},
                                 {"version", number},
                                 {"description", fmt::format("v{}", number)},
                                 {"balancingType", "WEIGHTED"},
                                 {"createdBy", "tester"},
                                 {"createdDate", "2026-01-01T00:00:00Z"},
                                 {"deleted", false},
                                 {"immutable", number == 1},
                                 {"dataCenters", json::parse(R"([{"continent": "EU", "country": "DE",
                                   "latitude": 50.1, "longitude": 8.6, "originId": "dc_a", "percent": 100,
                                   "livenessHosts": ["b.example.com", "a.example.com"]}])")}};
    }
  }

  FlexrulesLoadBalancers balancers{sandbox};
};

TEST_F(FlexrulesJovarinData, ReadsTheHighestVersionUnlessOneIsGiven) {
  // Version 0 has to read like no version at all; both rounds expect version 5.
  for (const std::string_view unset : {"", "version = 0"}) {
    Apply(DataConfig(unset));
    EXPECT_THAT(State(kData), HasMembers(R"({"id": "lb_one:5", "version": 5, "description": "v5", "type": "JOVARIN",
                                             "created_by": "tester", "immutable": false, "warnings": "null",
                                             "liveness_settings": []})"));
  }
  // State and city are not among the data center's members in the fixture, so this also covers
  // members that the service leaves out.
  const json center = State(kData)["data_centers"][0];
  EXPECT_THAT(center, HasMembers(R"({"country": "DE", "percent": 100, "state_or_province": "", "city": ""})"));
  EXPECT_THAT(center["liveness_hosts"], testing::UnorderedElementsAre("a.example.com", "b.example.com"));

  // An empty list of warnings reads as the text "[]", where the unset one above read as "null".
  balancers.Origins.at("lb_one").Warnings = json::array();
  // The interval is left out here and expected as 0 below.
  balancers.Origins.at("lb_one").Versions.at(2)["livenessSettings"] = {
      {"port", 80}, {"protocol", "HTTP"}, {"path", "/"}};
  Apply(DataConfig("version = 2"));
  EXPECT_THAT(State(kData), HasMembers(R"({"id": "lb_one:2", "version": 2, "warnings": "[]",
                                           "liveness_settings": [{"port": 80, "protocol": "HTTP", "path": "/",
                                                                  "interval": 0}]})"));
  // Covers all three applies above: reading must change nothing.
  EXPECT_THAT(sandbox.Writes(), IsEmpty());
}

// The read's own lines carry its name; its requests go out with the context as it came, without it.
TEST_F(FlexrulesJovarinData, OnlyTheReadsOwnLinesCarryItsName) {
  terraform.Env["TF_LOG"] = "debug";
  const std::string log = ApplyOnly(DataConfig()).Log;
  const auto line = [&](std::string_view text) {
    const size_t at = log.find(text);
    // Without a line break after the match the length is huge, and substr stops at the end of the
    // log.
    return at == std::string::npos ? std::string() : log.substr(at, log.find('\n', at) - at);
  };
  EXPECT_THAT(line(" Reading Load Balancer"), testing::HasSubstr("Flexrules=dataJovarinRead"));
  for (const std::string_view request : {" GetOrigin", " ListLoadBalancerVersions", " GetLoadBalancerVersion"}) {
    // A request that was never logged gives an empty line, which would pass the second condition
    // alone; hence the first.
    EXPECT_THAT(line(request), testing::AllOf(testing::Not(IsEmpty()), testing::Not(testing::HasSubstr("Flexrules="))))
        << request;
  }
}

TEST_F(FlexrulesJovarinData, FailuresAreTold) {
  // The steps build on each other: version 2 is marked deleted but still listed, then the origin
  // loses all its versions, and last an origin is asked for that was never added.
  balancers.Origins.at("lb_one").Versions.at(2)["deleted"] = true;
  EXPECT_THAT(ApplyFails(DataConfig("version = 2")), HasError("specified load balancer version is deleted: 2"));
  balancers.Origins.at("lb_one").Versions.clear();
  EXPECT_THAT(ApplyFails(DataConfig()), HasError("no load balancer version found for origin: lb_one"));
  EXPECT_THAT(ApplyFails(R"(data "orbisk_flexrules_jovarin" "it" { origin_id = "lb_two" })"),
              HasError("get origin: API error: "));
}

}  // namespace
}  // namespace orbisk::test
