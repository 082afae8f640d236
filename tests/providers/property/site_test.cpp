// The types of this product together, as a site is set up with them.
#include "tests/providers/property/fixture.h"

namespace orbisk::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

// The references set the order of the apply: the CP code's ID goes into the template, and the
// template's JSON and the edge hostname go into the property. The CP code and the edge hostname do
// not depend on each other.
constexpr char kSite[] = R"(
  data "orbisk_contract" "it" { group_name = "Web" }
  data "orbisk_group" "it" {
    group_name  = "Web"
    contract_id = data.orbisk_contract.it.id
  }
  locals {
    contract = trimprefix(data.orbisk_contract.it.id, "ctr_")
    group    = trimprefix(data.orbisk_group.it.id, "grp_")
  }

  resource "orbisk_cp_code" "it" {
    name        = "www.example.com"
    contract_id = local.contract
    group_id    = local.group
    product_id  = "Sitecast"
  }

  resource "orbisk_edge_hostname" "it" {
    edge_hostname = "www.example.com.edge.orbisk.example"
    contract_id   = local.contract
    group_id      = local.group
    product_id    = "Sitecast"
    ip_behavior   = "IPV6_COMPLIANCE"
  }

  data "orbisk_property_rules_template" "it" {
    template_file = "rules/main.json"
    variables {
      name  = "cp_code"
      type  = "number"
      value = orbisk_cp_code.it.id
    }
  }

  resource "orbisk_property" "it" {
    name        = "www.example.com"
    contract_id = local.contract
    group_id    = local.group
    product_id  = "Sitecast"
    rules       = data.orbisk_property_rules_template.it.json
    hostnames {
      cname_from             = "www.example.com"
      cname_to               = orbisk_edge_hostname.it.edge_hostname
      cert_provisioning_type = "DEFAULT"
    }
  })";

// The reference to cp_code fills a whole JSON string, so a number takes the place of the quotes
// too: an ID of 1 gives "id": 1.
constexpr char kMain[] = R"({"rules": {
  "name": "default",
  "behaviors": [{"name": "cpCode", "options": {"value": {"id": "${env.cp_code}"}}}],
  "children": ["#include:static.json"]}})";

using Site = PropertyTest;

TEST_F(Site, IsSetUpReformattedEditedWhileLiveAndDestroyed) {
  // It takes the first ID, so the ehn_2 expected below shows that the hostname made by the apply
  // is the one in use.
  platform.edge_hostnames.Add("www.example.com", "shared.orbisk.example");  // Not the one that is asked for.
  terraform.Write("rules/main.json", kMain);
  terraform.Write("rules/static.json", R"({"name": "Static", "comments": "first"})");
  Apply(kSite);
  // Unordered, because the CP code and the edge hostname may be made in either order.
  EXPECT_THAT(TakeWrites(), UnorderedElementsAre("POST /cpcodes", "POST /edgehostnames", "POST /properties",
                                                 "PUT /properties/prp_1/versions/1/hostnames",
                                                 "PUT /properties/prp_1/versions/1/rules"));
  // A reference, so version 2 can be seen through it once a later apply has made it.
  delivery::History& versions = platform.properties.At("1").Versions;
  EXPECT_THAT(versions.At(1).Rules, HasMembers(R"({"behaviors": [{"options": {"value": {"id": 1}}}],
                                                   "children": [{"name": "Static"}]})"));
  EXPECT_THAT(versions.At(1).Hostnames, HasMembers(R"([{"cnameTo": "www.example.com.edge.orbisk.example"}])"));
  EXPECT_EQ(State("orbisk_edge_hostname.it")["id"], "ehn_2");
  EXPECT_EQ(State("orbisk_property.it")["hostnames"][0]["edge_hostname_id"], "ehn_2");

  // The same rules spelled otherwise: members change places and an empty children list is added.
  // That must not count as a change.
  terraform.Write("rules/static.json", R"({"comments":"first", "children":[], "name":"Static"})");
  ExpectEmptyPlan(kSite);

  const json before = State("orbisk_property.it");
  // The trailing comma makes the rendered rules invalid, which has to stop the apply before it
  // writes anything.
  terraform.Write("rules/static.json", R"({"name": "Static",})");
  EXPECT_THAT(ApplyFails(kSite), HasError("invalid JSON result: "));
  EXPECT_THAT(TakeWrites(), IsEmpty());
  EXPECT_EQ(State("orbisk_property.it"), before);

  // A version that is live is not edited, so the new comment goes into version 2. The hostnames
  // have not changed and are not sent again.
  versions.Activate(1, "STAGING");
  terraform.Write("rules/static.json", R"({"name": "Static", "comments": "second"})");
  Apply(kSite);
  EXPECT_THAT(TakeWrites(), ElementsAre("POST /properties/prp_1/versions", "PUT /properties/prp_1/versions/2/rules"));
  EXPECT_EQ(versions.At(2).Rules["children"][0]["comments"], "second");

  // With no version live, the destroy is one delete. The CP code and the edge hostname get no
  // write of their own.
  versions.Deactivate("STAGING");
  Destroy();
  EXPECT_THAT(TakeWrites(), ElementsAre("DELETE /properties/prp_1"));
}

}  // namespace
}  // namespace orbisk::test
