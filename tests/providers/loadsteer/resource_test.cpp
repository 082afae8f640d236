/*
 * Takes a load resource through create, update, import and destroy with Terraform against a
 * sandbox platform, then through the ways in which these fail. The tests alter the stored records
 * between runs to tell a difference that matters, such as a lost instance, from one that does not,
 * such as another order. Denials, an injected fault on the status request and counts of the writes
 * show what is left in the state and on the platform after a failure.
 */
#include <fmt/format.h>

#include "tests/support/product/fixture.h"
#include "tests/support/sandbox/loadsteer/loadsteer.h"

namespace orbisk::test {
namespace {

using testing::Contains;
using testing::IsEmpty;
using testing::Pair;
using testing::SizeIs;

constexpr char kLoad[] = "orbisk_loadsteer_resource.load";

// The first instance lists b.example before a.example, while the stored record is expected with
// a.example first. The second relies on the default load object and so gives no object, port or
// servers.
constexpr char kInstances[] = R"(
      resource_instance {
        datacenter_id    = 3131
        load_object      = "/load"
        load_object_port = 80
        load_servers     = ["b.example", "a.example"]
      }
      resource_instance {
        datacenter_id           = 3132
        use_default_load_object = true
      })";

// The Terraform address stays "load" whatever name or domain is passed, so a different one is a
// change to the same resource and not a second resource. Doubled braces come out as single ones,
// and body is inserted as it stands, so it has to be valid Terraform text.
std::string LoadResource(std::string_view body, std::string_view name = "load",
                         std::string_view domain = "shop.example") {
  return fmt::format(R"(
    resource "orbisk_loadsteer_resource" "load" {{
      domain           = "{0}"
      name             = "{1}"
      type             = "XML load object via HTTP"
      aggregation_type = "latest"
      {2}
    }})",
                     domain, name, body);
}

class LoadsteerResource : public ProductTest {
 protected:
  // Throws when the resource is not on the platform, instead of adding an empty record.
  json& Stored() { return shop.Resources.at("load"); }

  Loadsteer loadsteer{sandbox};
  Loadsteer::Domain& shop = loadsteer.AddDomain("shop.example");
};

TEST_F(LoadsteerResource, AResourceIsMadeKeptInItsOrderChangedImportedAndDestroyed) {
  shop.PendingPolls = 1;
  const std::string config = LoadResource(std::string(kInstances) + "\nupper_bound = 90");
  Apply(config);
  EXPECT_THAT(Stored(), HasMembers(R"({"type": "XML load object via HTTP", "upperBound": 90,
      "resourceInstances": [{"datacenterId": 3131, "useDefaultLoadObject": false, "loadObject": "/load",
                             "loadObjectPort": 80, "loadServers": ["a.example", "b.example"]},
                            {"datacenterId": 3132, "useDefaultLoadObject": true}]})"));
  EXPECT_THAT(State(kLoad), HasMembers(R"({"id": "shop.example:load", "wait_on_complete": true})"));

  json& instances = Stored()["resourceInstances"];
  // Index 1 now holds datacenter 3131, whose servers are then written in the other order. Neither
  // change may show up in a plan.
  std::swap(instances[0], instances[1]);
  instances[1]["loadServers"] = {"b.example", "a.example"};
  ExpectEmptyPlan(config);

  // An instance deleted on the platform is planned back.
  instances.erase(1);
  // The erased element was datacenter 3131, moved to index 1 by the swap.
  EXPECT_THAT(Plan(config), Contains(Pair(kLoad, "update")));
  Apply(config);
  EXPECT_THAT(Stored()["resourceInstances"], SizeIs(2));

  // Clearing a value clears it on the platform; removing every instance removes them there.
  Apply(LoadResource("description = \"measured\""));
  // The member has to be gone: a stored 0 would fail here.
  EXPECT_FALSE(Stored().contains("upperBound"));
  EXPECT_FALSE(Stored().contains("resourceInstances"));
  EXPECT_EQ(Stored()["description"], "measured");

  // Leaves the resource on the platform for the import, which needs an address that the state does
  // not hold.
  terraform.Run({"state", "rm", kLoad});
  Import(LoadResource("description = \"measured\""), kLoad, "shop.example:load");
  EXPECT_THAT(State(kLoad), HasMembers(R"({"domain": "shop.example", "wait_on_complete": true})"));
  ExpectEmptyPlan(LoadResource("description = \"measured\""));

  Destroy();
  EXPECT_THAT(shop.Resources, IsEmpty());
}

TEST_F(LoadsteerResource, DenialsAndFailedWaitsAreTold) {
  shop.Denial = "Denied: 100% loaded";
  EXPECT_THAT(ApplyFails(LoadResource(kInstances)), HasError("Denied: 100% loaded"));
  // A denied create leaves nothing behind in the state, unlike the failed wait further down.
  EXPECT_TRUE(State(kLoad).is_null());
  shop.Denial.clear();
  Apply(LoadResource(kInstances));
  shop.Denial = "Denied: update 5%";
  EXPECT_THAT(ApplyFails(LoadResource("upper_bound = 90")), HasError("Denied: update 5%"));
  shop.Denial = "Denied: delete 5%";
  EXPECT_THAT(DestroyFails(), HasError("Denied: delete 5%"));
  EXPECT_TRUE(State(kLoad).is_object());
  shop.Denial.clear();
  // Clears the state, so that the apply below is a create again and not an update.
  Destroy();

  // The create is answered and only the wait after it breaks, so the object exists and the state
  // has to keep it as tainted.
  sandbox.Inject("GET /config-loadsteer/v1/domains/shop.example/status/current", Fault::Status(500, "status lost"));
  EXPECT_THAT(ApplyFails(LoadResource(kInstances)), HasError("Resource Create failed"));
  EXPECT_TRUE(Tainted(kLoad));
  EXPECT_THAT(shop.Resources, SizeIs(1));
}

TEST_F(LoadsteerResource, AMoveOrARenameIsRefusedBeforeAnyWrite) {
  EXPECT_THAT(ImportFails(LoadResource(""), kLoad, "load"),
              HasError("invalid resource ID: load", "The ID should be of the form 'domain:name'."));
  loadsteer.AddDomain("other.example");
  Apply(LoadResource(kInstances));
  // Counted after the create, so that both refusals below have to add no write at all.
  const size_t writes = sandbox.Writes().size();
  EXPECT_THAT(ApplyFails(LoadResource(kInstances, "load", "other.example")),
              HasError("once the resource is created, updating its domain is not allowed"));
  EXPECT_THAT(ApplyFails(LoadResource(kInstances, "load2")),
              HasError("once the resource is created, updating its name is not allowed"));
  EXPECT_EQ(sandbox.Writes().size(), writes);
  EXPECT_THAT(shop.Resources, SizeIs(1));
}

}  // namespace
}  // namespace orbisk::test
