/*
 * Puts maps straight on the sandboxed platform, reads them through the data sources and compares
 * the resulting state. No map is created through Terraform, so the JSON given here is the whole
 * input of each read, including the members it leaves out.
 */
#include "tests/support/product/fixture.h"
#include "tests/support/sandbox/loadsteer/loadsteer.h"

namespace orbisk::test {
namespace {

class LoadsteerMapData : public ProductTest {
 protected:
  Loadsteer loadsteer{sandbox};
  // Must stay below `loadsteer`: members are initialized in the order of declaration, and this
  // reference comes from that object.
  Loadsteer::Domain& shop = loadsteer.AddDomain("shop.example");
};

TEST_F(LoadsteerMapData, AnAsAndACidrMapAreReadInThePlatformsOrder) {
  // The assignments come as 3132, then 3131, and must stay so. The numbers within one do not:
  // 64501, 64500 is expected as 64500, 64501. The second assignment has no "asNumbers" and is
  // expected to show an empty list.
  shop.Maps["as-maps"]["as"] = json::parse(R"({"name": "as", "defaultDatacenter": {"datacenterId": 5400,
      "nickname": "default"}, "assignments": [{"datacenterId": 3132, "nickname": "west", "asNumbers": [64501, 64500]},
      {"datacenterId": 3131, "nickname": "east"}], "links": [{"rel": "self", "href": "/as"}]})");
  // The default datacenter has no nickname here, which the state must show as an empty string.
  shop.Maps["cidr-maps"]["cidr"] = json::parse(R"({"name": "cidr", "defaultDatacenter": {"datacenterId": 5400},
      "assignments": [{"datacenterId": 3131, "nickname": "east", "blocks": ["192.0.2.0/24"]}]})");
  Apply(R"(
    data "orbisk_loadsteer_asmap" "as" {
      domain   = "shop.example"
      map_name = "as"
    }
    data "orbisk_loadsteer_cidrmap" "cidr" {
      domain   = "shop.example"
      map_name = "cidr"
    })");
  EXPECT_THAT(State("data.orbisk_loadsteer_asmap.as"), HasMembers(R"({"id": "loadsteer_asmap", "map_name": "as",
      "domain": "shop.example", "default_datacenter": {"datacenter_id": 5400, "nickname": "default"},
      "assignments": [{"datacenter_id": 3132, "nickname": "west", "as_numbers": [64500, 64501]},
                      {"datacenter_id": 3131, "nickname": "east", "as_numbers": []}],
      "links": [{"rel": "self", "href": "/as"}]})"));
  EXPECT_THAT(State("data.orbisk_loadsteer_cidrmap.cidr"), HasMembers(R"({"id": "loadsteer_cidrmap",
      "default_datacenter": {"datacenter_id": 5400, "nickname": ""},
      "assignments": [{"datacenter_id": 3131, "nickname": "east", "blocks": ["192.0.2.0/24"]}]})"));
}

// The fixture has already added the domain, so the lookup fails for want of the map.
TEST_F(LoadsteerMapData, AMissingMapFails) {
  EXPECT_THAT(ApplyFails(R"(
    data "orbisk_loadsteer_asmap" "as" {
      domain   = "shop.example"
      map_name = "none"
    })"),
              HasError("fetching LOADSTEER ASmap failed: "));
}

}  // namespace
}  // namespace orbisk::test
