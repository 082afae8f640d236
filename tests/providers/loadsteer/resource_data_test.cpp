/*
 * Reads load resources through two Terraform data sources, one for a single named resource and one
 * for all of a domain, and compares the resulting state with the records. The records are put
 * straight into the sandbox, so nothing here depends on creating them through Terraform. The
 * platform's camel-case members have to come out under snake-case names.
 */
#include "tests/support/product/fixture.h"
#include "tests/support/sandbox/loadsteer/loadsteer.h"

namespace orbisk::test {
namespace {

class LoadsteerResourceData : public ProductTest {
 protected:
  Loadsteer loadsteer{sandbox};
  Loadsteer::Domain& shop = loadsteer.AddDomain("shop.example");
};

TEST_F(LoadsteerResourceData, OneResourceAndAllOfADomainAreRead) {
  shop.Resources["load"] = json::parse(R"({"name": "load", "type": "XML", "aggregationType": "latest",
      "upperBound": 90, "resourceInstances": [{"datacenterId": 3131, "useDefaultLoadObject": false,
      "loadObject": "/load", "loadObjectPort": 80, "loadServers": ["b.example", "a.example"]}],
      "links": [{"rel": "self", "href": "/load"}]})");
  // Has no lists and no numbers, to be read next to the full record above.
  shop.Resources["bare"] = json::parse(R"({"name": "bare", "type": "XML"})");
  loadsteer.AddDomain("empty.example");
  Apply(R"(
    data "orbisk_loadsteer_resource" "load" {
      domain        = "shop.example"
      resource_name = "load"
    }
    data "orbisk_loadsteer_resource" "bare" {
      domain        = "shop.example"
      resource_name = "bare"
    }
    data "orbisk_loadsteer_resources" "all" { domain = "shop.example" }
    data "orbisk_loadsteer_resources" "none" { domain = "empty.example" })");
  // The record has no decayRate or description, so missing values arrive as 0 and an empty string.
  // The ID is the bare name, without the domain.
  EXPECT_THAT(State("data.orbisk_loadsteer_resource.load"), HasMembers(R"({"id": "load", "resource_name": "load",
      "type": "XML", "upper_bound": 90, "decay_rate": 0, "description": "", "links": [{"rel": "self", "href": "/load"}],
      "resource_instances": [{"datacenter_id": 3131, "load_object": "/load", "load_object_port": 80,
                              "use_default_load_object": false}]})"));
  // Lists that the record lacks come out as empty lists, not as null.
  EXPECT_THAT(State("data.orbisk_loadsteer_resource.bare"),
              HasMembers(R"({"id": "bare", "links": [], "resource_instances": []})"));
  const json all = State("data.orbisk_loadsteer_resources.all");
  // The ID is a constant: the read of the empty domain below has the same one.
  EXPECT_EQ(all["id"], "orbisk_loadsteer_resources");
  EXPECT_THAT(all["resources"], testing::SizeIs(2));
  // Terraform stores a block list without elements as an empty one.
  EXPECT_THAT(State("data.orbisk_loadsteer_resources.none"),
              HasMembers(R"({"id": "orbisk_loadsteer_resources", "resources": []})"));
}

TEST_F(LoadsteerResourceData, AMissingResourceFails) {
  // The domain exists, so the unknown name alone makes the read fail.
  EXPECT_THAT(ApplyFails(R"(
    data "orbisk_loadsteer_resource" "load" {
      domain        = "shop.example"
      resource_name = "none"
    })"),
              HasError("fetching LOADSTEER resource failed:"));
}

}  // namespace
}  // namespace orbisk::test
