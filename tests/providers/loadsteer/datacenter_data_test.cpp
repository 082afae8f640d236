/*
 * Reads datacenters through three data sources: one by its number, all of a domain, and the
 * default datacenter, which is created when the domain lacks it. The fixture gives the domain two
 * datacenters, one full and one sparse. The tests compare the state and also look at the requests
 * that the sandbox received, because some rules show only there, such as refusing a number without
 * asking the platform.
 */
#include <fmt/format.h>

#include "tests/support/product/fixture.h"
#include "tests/support/sandbox/loadsteer/loadsteer.h"

namespace orbisk::test {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

// Each test gets its own domain with the datacenters 3131 and 3132, so a default datacenter made
// in one test is not there in another.
class LoadsteerDatacenterData : public ProductTest {
 protected:
  void SetUp() override {
    shop.Datacenters[3131] = json::parse(R"({"datacenterId": 3131, "nickname": "east", "city": "Boston",
        "virtual": false, "cloudServerTargeting": true, "cloudServerHostHeaderOverride": false,
        "defaultLoadObject": {"loadObject": "/load", "loadObjectPort": 80, "loadServers": ["a", "b"]},
        "links": [{"rel": "self", "href": "/dc/3131"}]})");
    // Has neither a load object nor links, to show how missing parts are read.
    shop.Datacenters[3132] = json::parse(R"({"datacenterId": 3132, "nickname": "west", "virtual": true})");
  }

  Loadsteer loadsteer{sandbox};
  Loadsteer::Domain& shop = loadsteer.AddDomain("shop.example");
};

TEST_F(LoadsteerDatacenterData, OneDatacenterOrAllOfADomainAreRead) {
  Apply(R"(
    data "orbisk_loadsteer_datacenter" "east" {
      domain        = "shop.example"
      datacenter_id = 3131
    }
    data "orbisk_loadsteer_datacenters" "all" {
      domain = "shop.example"
    })");
  // The id joins the domain and the number with a colon. The single load object of the platform
  // becomes a list with one element, as Terraform stores a block.
  EXPECT_THAT(State("data.orbisk_loadsteer_datacenter.east"), HasMembers(R"({"id": "shop.example:3131",
      "nickname": "east", "city": "Boston", "cloud_server_targeting": true, "links": [{"rel": "self", "href": "/dc/3131"}],
      "default_load_object": [{"load_object": "/load", "load_object_port": 80, "load_servers": ["a", "b"]}]})"));
  const json all = State("data.orbisk_loadsteer_datacenters.all");
  EXPECT_EQ(all["id"], "shop.example");
  // Ends the test on a wrong count, because the next check indexes the second element.
  ASSERT_THAT(all["datacenters"], SizeIs(2));
  EXPECT_THAT(all["datacenters"][1], HasMembers(R"({"datacenter_id": 3132, "nickname": "west", "virtual": true,
      "default_load_object": [], "links": []})"));
}

// The number 0 counts as not set and is refused before a request is sent; 7 is a number the domain
// lacks, so there the platform's answer is the error.
TEST_F(LoadsteerDatacenterData, AMissingDatacenterOrNumberFails) {
  // Doubled braces come out of fmt as single ones; the lone pair takes the number.
  const auto read = [](int id) {
    return fmt::format(R"(
      data "orbisk_loadsteer_datacenter" "it" {{
        domain        = "shop.example"
        datacenter_id = {}
      }})",
                       id);
  };
  EXPECT_THAT(ApplyFails(read(0)), HasError("could not get 'datacenter_id' attribute: value not found"));
  EXPECT_THAT(ApplyFails(read(7)), HasError("could not get datacenter: API error"));
  EXPECT_THAT(sandbox.Requests("GET /config-loadsteer/v1/domains/shop.example/datacenters/0"), IsEmpty());
}

TEST_F(LoadsteerDatacenterData, ADefaultDatacenterIsMadeOnceWhereTheDomainLacksIt) {
  const auto read = [](std::string_view more) {
    return fmt::format(R"(
      data "orbisk_loadsteer_default_datacenter" "it" {{
        domain = "shop.example"
        {}
      }})",
                       more);
  };
  // Without a number the data source falls back to 5400.
  Apply(read(""));
  EXPECT_THAT(State("data.orbisk_loadsteer_default_datacenter.it"),
              HasMembers(R"({"id": "shop.example:default_datcenter:5400", "datacenter_id": 5400,
                             "nickname": "default-datacenter-for-maps"})"));
  Apply(read("datacenter = 5401"));
  Apply(read("datacenter = 5401"));
  // Three applies, two creations: one for 5400 and one for 5401. The second apply with 5401 finds
  // the datacenter and makes none.
  EXPECT_THAT(sandbox.Requests("POST /config-loadsteer/v1/domains/shop.example/datacenters/{kind}"), SizeIs(2));
  EXPECT_TRUE(shop.Datacenters.contains(5401));
  // An unsupported number fails while planning, and the error names it.
  EXPECT_THAT(PlanFails(read("datacenter = 5403")), HasError("5403"));
}

}  // namespace
}  // namespace orbisk::test
