/*
 * Reads whole domains and the list of domains through their data sources. The main test stores one
 * JSON document as the domain's settings, adds datacenters separately, and checks how the nested
 * parts arrive in state. Much of it is about what the platform leaves out: depending on the
 * attribute, a missing value becomes null, an empty text, zero, false or an empty list, and the
 * expectations fix which one.
 */
#include "tests/support/product/fixture.h"
#include "tests/support/sandbox/loadsteer/loadsteer.h"

namespace orbisk::test {
namespace {

using testing::HasSubstr;
using testing::Not;
using testing::SizeIs;
using testing::UnorderedElementsAre;

// Starts without a domain, unlike a fixture that fills one, because the listing test first needs
// to see an empty platform. Each test adds the domains it needs.
class LoadsteerDomainData : public ProductTest {
 protected:
  Loadsteer loadsteer{sandbox};
};

// One domain with something of every kind, and the nulls that the platform leaves out.
constexpr char kRichDomain[] = R"({
  "name": "shop.example", "type": "weighted", "minPingableRegionFraction": 0.3, "cnameCoalescingEnabled": true,
  "loadFeedback": false, "endUserMappingEnabled": false, "defaultMaxUnreachablePenalty": 0,
  "defaultSslClientPrivateKey": "c2VjcmV0a2V5", "emailNotificationList": ["ops@shop.example"],
  "status": {"propagationStatus": "COMPLETE", "message": "done", "links": []},
  "properties": [{"name": "www", "type": "weighted", "handoutLimit": 8, "healthMax": 2.5, "handoutMode": "normal",
                  "scoreAggregationType": "mean", "stickinessBonusConstant": 3,
                  "trafficTargets": [{"datacenterId": 3131, "enabled": true, "weight": 50, "servers": ["192.0.2.1"]},
                                     {"datacenterId": 3132, "enabled": false}],
                  "staticRRSets": [{"type": "MX", "ttl": 300, "rdata": ["10 mail.shop.example."]}],
                  "livenessTests": [{"name": "http", "testObjectProtocol": "HTTP", "testTimeout": 0.1,
                                     "testObjectPassword": "cGFzc3dvcmQ"}]}],
  "resources": [{"name": "load", "type": "XML load object via HTTP",
                 "resourceInstances": [{"datacenterId": 3131, "useDefaultLoadObject": false,
                                        "loadObject": "/load", "loadServers": ["a"]},
                                       {"datacenterId": 3132, "useDefaultLoadObject": true}]}],
  "asMaps": [{"name": "as", "assignments": [{"datacenterId": 3131, "nickname": "east", "asNumbers": [5000000000]}]}],
  "cidrMaps": [{"name": "cidr", "defaultDatacenter": {"datacenterId": 5400, "nickname": "maps"},
                "assignments": [{"datacenterId": 3131, "blocks": ["192.0.2.0/24"]}]}]
})";

// The data source gets the domain with its properties, resources, maps and datacenters from a
// single request, so two requests in total cover the apply and the plan. Further requests below
// the domain's path would raise that count.
TEST_F(LoadsteerDomainData, AWholeDomainIsReadInOneRequest) {
  Loadsteer::Domain& shop = loadsteer.AddDomain("shop.example");
  // Assignment replaces all settings of the domain, so the document has to name everything that is
  // expected back, apart from the datacenters, which are kept in their own map.
  shop.Settings = json::parse(kRichDomain);
  shop.Datacenters[3131] = json::parse(R"({"datacenterId": 3131, "nickname": "east",
      "defaultLoadObject": {"loadObject": "/load", "loadObjectPort": 80, "loadServers": ["a"]}})");
  shop.Datacenters[3132] = json::parse(R"({"datacenterId": 3132, "nickname": "west"})");
  // Has a load object with a port only, and no nickname, to show a partly filled block.
  shop.Datacenters[3133] = json::parse(R"({"datacenterId": 3133, "defaultLoadObject": {"loadObjectPort": 80}})");
  // Set before the apply, whose log is then searched for the two secrets in the document.
  terraform.Env["TF_LOG"] = "trace";
  terraform.Env["ORBISK_HTTP_TRACE_ENABLED"] = "true";
  const std::string log = Apply(R"(data "orbisk_loadsteer_domain" "shop" { name = "shop.example" })").Log;
  EXPECT_THAT(log, Not(HasSubstr("c2VjcmV0a2V5")));
  EXPECT_THAT(log, Not(HasSubstr("cGFzc3dvcmQ")));
  EXPECT_THAT(sandbox.Requests("GET /config-loadsteer/v1/domains/**"), SizeIs(2));  // The apply's read and the plan's.

  const json state = State("data.orbisk_loadsteer_domain.shop");
  // The fraction passes through a 32-bit float: 0.3 has no exact form there, and the nearest
  // value, widened to 64 bits, is 0.30000001192092896. The key is kept from the log but does
  // belong in state.
  EXPECT_THAT(state, HasMembers(R"({"id": "shop.example", "type": "weighted", "cname_coalescing_enabled": true,
      "min_pingable_region_fraction": 0.30000001192092896, "email_notification_list": ["ops@shop.example"],
      "geographic_maps": [], "max_ttl": 0, "last_modified": "", "default_ssl_client_private_key": "c2VjcmV0a2V5",
      "status": {"propagation_status": "COMPLETE", "message": "done", "links": []}})"));
  EXPECT_THAT(state["properties"][0], HasMembers(R"({"name": "www", "handout_limit": 8, "health_max": 2.5,
      "stickness_bonus_constant": 3, "comments": "",
      "static_rr_sets": [{"type": "MX", "ttl": 300, "rdata": ["10 mail.shop.example."]}]})"));
  // The same float effect turns 0.1 into 0.10000000149011612. Missing headers are an empty list,
  // since they are blocks.
  EXPECT_THAT(state["properties"][0]["liveness_tests"][0],
              HasMembers(R"({"name": "http", "test_timeout": 0.10000000149011612, "http_headers": []})"));
  // Lists of texts that the platform leaves out are null.
  EXPECT_THAT(state["properties"][0]["traffic_targets"],
              UnorderedElementsAre(
                  HasMembers(R"({"datacenter_id": 3131, "enabled": true, "weight": 50, "servers": ["192.0.2.1"]})"),
                  HasMembers(R"({"datacenter_id": 3132, "enabled": false, "weight": 0, "servers": null})")));
  // Compared without regard to order, so the test does not depend on how the instances are
  // arranged in state.
  EXPECT_THAT(
      state["resources"][0]["resource_instances"],
      UnorderedElementsAre(HasMembers(R"({"datacenter_id": 3131, "load_object": "/load", "load_servers": ["a"]})"),
                           HasMembers(R"({"datacenter_id": 3132, "load_object": "", "load_servers": null})")));
  EXPECT_THAT(state["datacenters"], SizeIs(3));
  // Finds a datacenter by number, because its position in the list is not relied on. A number that
  // isn't there gives a null value, which then fails the comparison.
  const auto datacenter = [&](int id) {
    for (const json& it : state["datacenters"]) {
      if (it["datacenter_id"] == id) return it;
    }
    return json();
  };
  // Compared in full: the block exists because the platform sent one, with the port it gave, an
  // empty text for the path and null for the servers.
  EXPECT_EQ(datacenter(3133)["default_load_object"],
            json::parse(R"([{"load_object": "", "load_object_port": 80, "load_servers": null}])"));
  EXPECT_THAT(datacenter(3131), HasMembers(R"({"datacenter_id": 3131, "nickname": "east",
      "default_load_object": [{"load_object": "/load", "load_object_port": 80, "load_servers": ["a"]}]})"));
  // Here the platform sent no load object at all, so there is no block, in contrast to 3133.
  EXPECT_EQ(datacenter(3132)["default_load_object"], json::array());
  // 5000000000 is above 4294967295, the largest unsigned 32-bit number, so AS numbers have to be
  // carried in 64 bits. A missing default datacenter appears here as an object whose members are
  // null.
  EXPECT_THAT(state["as_maps"][0], HasMembers(R"({"name": "as",
      "default_datacenter": {"datacenter_id": null, "nickname": null},
      "assignments": [{"datacenter_id": 3131, "nickname": "east", "as_numbers": [5000000000]}]})"));
  // The assignment was sent without a nickname, which reads as an empty text.
  EXPECT_THAT(state["cidr_maps"][0], HasMembers(R"({"default_datacenter": {"datacenter_id": 5400, "nickname": "maps"},
      "assignments": [{"datacenter_id": 3131, "nickname": "", "blocks": ["192.0.2.0/24"]}]})"));
}

// Missing blocks are empty lists, but the missing status and the missing list of addresses are
// null. A domain that the platform doesn't know is an error and not an empty result.
TEST_F(LoadsteerDomainData, AnEmptyDomainHasNullListsAndAMissingOneFails) {
  loadsteer.AddDomain("empty.example");
  Apply(R"(data "orbisk_loadsteer_domain" "it" { name = "empty.example" })");
  EXPECT_THAT(State("data.orbisk_loadsteer_domain.it"),
              HasMembers(R"({"datacenters": [], "properties": [], "resources": [], "as_maps": [], "cidr_maps": [],
                             "geographic_maps": [], "status": null, "email_notification_list": null})"));
  EXPECT_THAT(ApplyFails(R"(data "orbisk_loadsteer_domain" "it" { name = "gone.example" })"),
              HasError("fetching domain failed"));
}

TEST_F(LoadsteerDomainData, EveryDomainIsListed) {
  // With no domains the list is empty rather than null.
  Apply(R"(data "orbisk_loadsteer_domains" "all" {})");
  EXPECT_THAT(State("data.orbisk_loadsteer_domains.all"),
              HasMembers(R"({"id": "orbisk_loadsteer_domains", "domains": []})"));
  loadsteer.AddDomain("a.example");
  loadsteer.AddDomain("b.example");
  // The configuration is unchanged, yet the data source is read again and picks up the domains
  // added since the first apply.
  Apply(R"(data "orbisk_loadsteer_domains" "all" {})");
  const json domains = State("data.orbisk_loadsteer_domains.all")["domains"];
  // Stops here on a wrong count, since both elements are indexed below.
  ASSERT_THAT(domains, SizeIs(2));
  // The sandbox sent no delete request id, or an empty one, and either way the state shows an
  // empty text.
  EXPECT_THAT(domains[0], HasMembers(R"({"name": "a.example", "acg_id": "1-ABC", "activation_state": "COMPLETE",
      "delete_request_id": "", "sign_and_serve": false,
      "links": [{"rel": "self", "href": "/config-loadsteer/v1/domains/a.example"}]})"));
  EXPECT_EQ(domains[1]["name"], "b.example");
}

}  // namespace
}  // namespace orbisk::test
