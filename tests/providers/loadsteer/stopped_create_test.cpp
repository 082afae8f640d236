// A stop in the wait that follows a create: the platform has the object once its create is answered, so the state
// keeps it, read back, and the next plan finds nothing to do.
#include <map>
#include <string>
#include <string_view>

#include "tests/providers/loadsteer/property_config.h"
#include "tests/support/product/fixture.h"
#include "tests/support/sandbox/loadsteer/loadsteer.h"

namespace orbisk::test {
namespace {

using testing::SizeIs;

// One row for each kind of object; the test body is the same for both.
struct StoppedCreate {
  std::string_view type;
  std::string_view address;
  std::string config;
  // Picks the Properties or the Resources map of whichever domain it is applied to.
  std::map<std::string, json> Loadsteer::Domain::* stored;
  std::string_view attribute;  // Read back after the stop, as the platform gives it.
  json value;
};

// The resource's configuration does not set upper_bound, so the 0 in the state can come only from
// reading the object back.
const StoppedCreate kStoppedCreates[] = {
    {"property", kWww, Property(kTargets), &Loadsteer::Domain::Properties, "weighted_hash_bits_for_ipv4", 28},
    {"resource", "orbisk_loadsteer_resource.load", R"(
      resource "orbisk_loadsteer_resource" "load" {
        domain           = "shop.example"
        name             = "load"
        type             = "XML load object via HTTP"
        aggregation_type = "latest"
        resource_instance {
          datacenter_id    = 3131
          load_object      = "/load"
          load_object_port = 80
          load_servers     = ["b.example", "a.example"]
        }
        resource_instance {
          datacenter_id           = 3132
          use_default_load_object = true
        }
      })",
     &Loadsteer::Domain::Resources, "upper_bound", 0},
};

class LoadsteerStoppedCreate : public ProductTest, public testing::WithParamInterface<StoppedCreate> {
 protected:
  LoadsteerStoppedCreate() {
    for (const int id : {3131, 3132}) shop.Datacenters[id] = {{"datacenterId", id}, {"nickname", "dc"}};
  }

  Loadsteer loadsteer{sandbox};
  Loadsteer::Domain& shop = loadsteer.AddDomain("shop.example");
};

TEST_P(LoadsteerStoppedCreate, KeepsTheNewObjectReadBack) {
  const StoppedCreate& c = GetParam();
  constexpr char kStatus[] = "GET /config-loadsteer/v1/domains/shop.example/status/current";
  // With the delay below, 1000 pending answers of 100 ms each take at least 100 seconds, so the
  // wait cannot end by itself before the interrupt.
  shop.PendingPolls = 1000;
  sandbox.Inject(kStatus, Fault::Delay(std::chrono::milliseconds(100)).Always());
  terraform.Configure(c.config);
  BackgroundRun run = terraform.StartApply();
  // Status requests follow the create, so by the third one the create has been answered. An
  // earlier interrupt could stop the create itself.
  sandbox.AwaitRequests(kStatus, 3);
  run.Interrupt();
  run.Wait();
  // A stopped wait is not a failed one: a tainted object would be replaced by the next apply.
  EXPECT_FALSE(Tainted(c.address));
  EXPECT_EQ(State(c.address)[std::string(c.attribute)], c.value);
  shop.PendingPolls = 0;
  ExpectEmptyPlan(c.config);
  // The member access binds first, so this reads as shop.*(c.stored).
  EXPECT_THAT(shop.*c.stored, SizeIs(1));
}

// The type becomes part of the test's name, so it has to be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Types, LoadsteerStoppedCreate, testing::ValuesIn(kStoppedCreates),
                         [](const auto& info) { return std::string(info.param.type); });

}  // namespace
}  // namespace orbisk::test
