/*
 * Runs the loadsteer data sources of the provider against one richly filled sandbox domain and
 * compares the resulting Terraform state with what the sandbox holds. The fixture fills the domain
 * first; the test then joins the blocks of a table into one configuration and applies it once with
 * tracing on. That single run is used twice: its log is searched for the secrets, and its state is
 * compared with the table row by row. Fixture and table belong together, so a value changed on one
 * side has to be changed on the other.
 */
#include "tests/support/product/fixture.h"
#include "tests/support/sandbox/loadsteer/loadsteer.h"

namespace orbisk::test {
namespace {

using testing::HasSubstr;
using testing::Not;
using testing::SizeIs;

// One domain with something of every kind, its secrets, and the lists that the platform sends empty or leaves out.
class LoadsteerDataSources : public ProductTest {
 protected:
  // The member initializers below have run before this body starts, so shop already refers to a
  // domain held by loadsteer.
  LoadsteerDataSources() {
    // Merges two keys into the settings that the domain already has instead of replacing them. The
    // key is the first of the three secrets that the log must not show.
    shop.Settings.update(json::parse(R"({"defaultSslClientPrivateKey": "ZG9tYWluLWtleQ",
        "emailNotificationList": ["ops@shop.example"]})"));
    // The map key and the datacenterId inside the body have to agree. 3131 has a default load
    // object and 3132 has none, so both shapes get read.
    shop.Datacenters[3131] = json::parse(R"({"datacenterId": 3131, "nickname": "east",
        "defaultLoadObject": {"loadObject": "/load", "loadObjectPort": 80, "loadServers": ["a"]}})");
    shop.Datacenters[3132] = json::parse(R"({"datacenterId": 3132, "nickname": "west"})");
    // The liveness test carries the other two secrets, a password and a client key, so secrets
    // nested deep in a domain are covered as well as the one at its top.
    shop.Properties["www"] = json::parse(R"({"name": "www", "type": "weighted", "handoutLimit": 8,
        "handoutMode": "normal", "scoreAggregationType": "mean",
        "trafficTargets": [{"datacenterId": 3131, "enabled": true, "weight": 50, "servers": ["192.0.2.1"]}],
        "livenessTests": [{"name": "http", "testObjectProtocol": "HTTP", "testObject": "/", "testTimeout": 0.1,
                           "testObjectPassword": "cHTnNkZjtZZui6lxbtH", "sslClientPrivateKey": "cHJvYmUta2V5"}]})");
    // The three instances differ in their servers: a filled list, an empty list and no list. The
    // filled one is out of order on purpose for the check: b.example, a.example is expected back
    // as a.example, b.example.
    shop.Resources["load"] = json::parse(R"({"name": "load", "type": "XML", "aggregationType": "latest",
        "upperBound": 90, "links": [{"rel": "self", "href": "/load"}],
        "resourceInstances": [
          {"datacenterId": 3131, "loadObject": "/load", "loadObjectPort": 80, "loadServers": ["b.example", "a.example"]},
          {"datacenterId": 3132, "useDefaultLoadObject": true, "loadServers": []},
          {"datacenterId": 3133}]})");
    // Without links and instances, both are expected in state as empty lists, and the missing
    // aggregation type as an empty text.
    shop.Resources["bare"] = json::parse(R"({"name": "bare", "type": "XML"})");
    // Again a filled, an empty and a missing list, here of numbers. 64501, 64500 is expected back
    // in ascending order, and the assignments keep the order given here: 3132, 3131, 3133.
    shop.Maps["as-maps"]["as"] = json::parse(R"({"name": "as",
        "defaultDatacenter": {"datacenterId": 5400, "nickname": "default"},
        "assignments": [{"datacenterId": 3132, "nickname": "west", "asNumbers": [64501, 64500]},
                        {"datacenterId": 3131, "nickname": "east", "asNumbers": []},
                        {"datacenterId": 3133, "nickname": "north"}],
        "links": [{"rel": "self", "href": "/as"}, {"rel": "up", "href": "/"}]})");
    // A map with only a name: its default datacenter is expected as null, its assignments and
    // links as empty lists.
    shop.Maps["as-maps"]["bare"] = json::parse(R"({"name": "bare"})");
    // The default datacenter has no nickname here, which is expected as an empty text and not as
    // null.
    shop.Maps["cidr-maps"]["cidr"] = json::parse(R"({"name": "cidr", "defaultDatacenter": {"datacenterId": 5400},
        "assignments": [{"datacenterId": 3131, "nickname": "east", "blocks": ["192.0.2.0/24"]},
                        {"datacenterId": 3132, "nickname": "west", "blocks": []},
                        {"datacenterId": 3133, "nickname": "north"}]})");
    // A domain with nothing added. It gives the resources data source an empty result and is the
    // second entry in the list of domains.
    loadsteer.AddDomain("empty.example");
  }

  // Has to be declared before shop, whose initializer calls AddDomain on it; members are
  // initialized in the order of their declaration.
  Loadsteer loadsteer{sandbox};
  Loadsteer::Domain& shop = loadsteer.AddDomain("shop.example");
};

// One row of the table: a block to apply and the state expected from it. The members are JSON
// text, parsed only when the row is compared, and attributes they don't name go unchecked.
struct Read {
  std::string config;   // The data source's block.
  std::string address;  // Its address in state.
  std::string members;  // What its state holds, at least.
};

// Empty and missing lists don't come out alike everywhere, and the rows pin down each case. A
// missing asNumbers is read as an empty list, but a missing blocks as null. An empty loadServers
// is null in orbisk_loadsteer_resource, yet an empty list in orbisk_loadsteer_resources, where
// only the missing one is null. Making these uniform in the provider would change the state that
// users see.
TEST_F(LoadsteerDataSources, EachShowsTheRichDomainAsThePlatformHasItAndNoSecretReachesTheLog) {
  // Terraform stores a block without elements as an empty list, and a null set attribute as null.
  const Read reads[] = {
      {R"(data "orbisk_loadsteer_asmap" "as" {
            domain   = "shop.example"
            map_name = "as"
          })",
       "data.orbisk_loadsteer_asmap.as",
       R"({"id": "loadsteer_asmap", "domain": "shop.example", "map_name": "as",
           "default_datacenter": {"datacenter_id": 5400, "nickname": "default"},
           "assignments": [{"datacenter_id": 3132, "nickname": "west", "as_numbers": [64500, 64501]},
                           {"datacenter_id": 3131, "nickname": "east", "as_numbers": []},
                           {"datacenter_id": 3133, "nickname": "north", "as_numbers": []}],
           "links": [{"rel": "self", "href": "/as"}, {"rel": "up", "href": "/"}]})"},
      {R"(data "orbisk_loadsteer_asmap" "bare" {
            domain   = "shop.example"
            map_name = "bare"
          })",
       "data.orbisk_loadsteer_asmap.bare",
       R"({"id": "loadsteer_asmap", "default_datacenter": null, "assignments": [], "links": []})"},
      {R"(data "orbisk_loadsteer_cidrmap" "cidr" {
            domain   = "shop.example"
            map_name = "cidr"
          })",
       "data.orbisk_loadsteer_cidrmap.cidr",
       R"({"id": "loadsteer_cidrmap", "map_name": "cidr",
           "default_datacenter": {"datacenter_id": 5400, "nickname": ""}, "links": [],
           "assignments": [{"datacenter_id": 3131, "nickname": "east", "blocks": ["192.0.2.0/24"]},
                           {"datacenter_id": 3132, "nickname": "west", "blocks": []},
                           {"datacenter_id": 3133, "nickname": "north", "blocks": null}]})"},
      {R"(data "orbisk_loadsteer_resource" "load" {
            domain        = "shop.example"
            resource_name = "load"
          })",
       "data.orbisk_loadsteer_resource.load",
       R"({"id": "load", "resource_name": "load", "type": "XML", "aggregation_type": "latest", "upper_bound": 90,
           "decay_rate": 0, "description": "", "host_header": "", "links": [{"rel": "self", "href": "/load"}],
           "resource_instances": [
             {"datacenter_id": 3131, "load_object": "/load", "load_object_port": 80,
              "load_servers": ["a.example", "b.example"], "use_default_load_object": false},
             {"datacenter_id": 3132, "load_object": "", "load_object_port": 0, "load_servers": null,
              "use_default_load_object": true},
             {"datacenter_id": 3133, "load_object": "", "load_object_port": 0, "load_servers": null,
              "use_default_load_object": false}]})"},
      {R"(data "orbisk_loadsteer_resource" "bare" {
            domain        = "shop.example"
            resource_name = "bare"
          })",
       "data.orbisk_loadsteer_resource.bare",
       R"({"id": "bare", "type": "XML", "aggregation_type": "", "links": [], "resource_instances": []})"},
      {R"(data "orbisk_loadsteer_resources" "all" { domain = "shop.example" })", "data.orbisk_loadsteer_resources.all",
       R"({"id": "orbisk_loadsteer_resources", "domain": "shop.example", "resources": [
           {"name": "bare", "type": "XML", "upper_bound": 0, "links": [], "resource_instances": []},
           {"name": "load", "type": "XML", "upper_bound": 90, "links": [{"rel": "self", "href": "/load"}],
            "resource_instances": [
              {"datacenter_id": 3131, "load_servers": ["a.example", "b.example"]},
              {"datacenter_id": 3132, "load_servers": []},
              {"datacenter_id": 3133, "load_servers": null}]}]})"},
      {R"(data "orbisk_loadsteer_resources" "none" { domain = "empty.example" })",
       "data.orbisk_loadsteer_resources.none", R"({"id": "orbisk_loadsteer_resources", "resources": []})"},
      {R"(data "orbisk_loadsteer_domain" "shop" { name = "shop.example" })", "data.orbisk_loadsteer_domain.shop",
       R"({"id": "shop.example", "type": "weighted", "default_ssl_client_private_key": "ZG9tYWluLWtleQ",
           "email_notification_list": ["ops@shop.example"]})"},
      {R"(data "orbisk_loadsteer_domains" "all" {})", "data.orbisk_loadsteer_domains.all",
       R"({"id": "orbisk_loadsteer_domains"})"},
      // The plugin-style ones read the same domain.
      {R"(data "orbisk_loadsteer_datacenter" "east" {
            domain        = "shop.example"
            datacenter_id = 3131
          })",
       "data.orbisk_loadsteer_datacenter.east",
       R"({"id": "shop.example:3131", "nickname": "east",
           "default_load_object": [{"load_object": "/load", "load_object_port": 80, "load_servers": ["a"]}]})"},
      {R"(data "orbisk_loadsteer_datacenters" "all" { domain = "shop.example" })",
       "data.orbisk_loadsteer_datacenters.all", R"({"id": "shop.example"})"},
      {R"(data "orbisk_loadsteer_default_datacenter" "ipv4" {
            domain     = "shop.example"
            datacenter = 5401
          })",
       "data.orbisk_loadsteer_default_datacenter.ipv4", R"({"datacenter_id": 5401})"},
  };
  // All blocks go into one configuration, so their addresses must differ, which is why sources
  // used twice have labels such as as and bare.
  std::string config;
  for (const Read& read : reads) config += read.config + "\n";
  // Both settings have to be in place before the apply below, because its log is the one searched.
  // A quiet log without secrets would prove little.
  terraform.Env["TF_LOG"] = "trace";
  terraform.Env["ORBISK_HTTP_TRACE_ENABLED"] = "true";
  const std::string log = Apply(config).Log;
  // Only the log must be free of these. The state does hold the domain's key, as the row for
  // orbisk_loadsteer_domain expects.
  for (const char* secret : {"ZG9tYWluLWtleQ", "cHTnNkZjtZZui6lxbtH", "cHJvYmUta2V5"}) {
    EXPECT_THAT(log, Not(HasSubstr(secret))) << secret;
  }
  // On a mismatch the address and the whole state are printed, since the loop alone would not tell
  // which row failed.
  for (const Read& read : reads)
    EXPECT_THAT(State(read.address), HasMembers(json::parse(read.members)))
        << read.address << State(read.address).dump();

  // The nested lists are checked by size only: one property (www), two resources (load and bare),
  // two AS maps (as and bare) and one CIDR map.
  const json domain = State("data.orbisk_loadsteer_domain.shop");
  EXPECT_THAT(domain["properties"], SizeIs(1));
  EXPECT_THAT(domain["resources"], SizeIs(2));
  EXPECT_THAT(domain["as_maps"], SizeIs(2));
  EXPECT_THAT(domain["cidr_maps"], SizeIs(1));
  // shop.example and empty.example.
  EXPECT_THAT(State("data.orbisk_loadsteer_domains.all")["domains"], SizeIs(2));
  EXPECT_THAT(State("data.orbisk_loadsteer_datacenters.all")["datacenters"][0],
              HasMembers(R"({"datacenter_id": 3131, "nickname": "east"})"));
  // The selector datacenter is made once, although both the plan and the apply read it.
  EXPECT_THAT(sandbox.Requests("POST /config-loadsteer/v1/domains/shop.example/datacenters/{kind}"), SizeIs(1));
}

}  // namespace
}  // namespace orbisk::test
