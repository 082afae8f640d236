#include <fmt/format.h>

#include "tests/support/product/fixture.h"
#include "tests/support/sandbox/loadsteer/loadsteer.h"

namespace orbisk::test {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Pair;
using testing::SizeIs;

// What tells the kinds apart, as a user sees it.
struct MapKind {
  std::string type;             // orbisk_loadsteer_asmap
  std::string path;             // as-maps
  std::string word;             // asMap: the word of its messages
  std::string keys;             // as_numbers
  std::string one, two, three;  // Three keys as written in the configuration, in order.
  std::string api_keys;         // The member of an assignment on the platform.
  json api_one, api_two;
  bool default_as_attribute;
  bool platform_order;         // The state lists assignments as the platform does, not as the configuration does.
  json created_assignments;    // What a new map without assignments sends as its "assignments"; null: none.
  std::string gone_on_delete;  // The diagnostic of a delete that finds the map gone.
  std::string log_name;        // Of the callbacks' log entries.
  std::string creating;        // How the log tells of a create.
  std::string not_found;       // How the log tells of an assignment gone from the platform; empty: not told.
  std::string unlisted;        // How the log tells of a map made without assignments; empty: not told.
};

const MapKind kKinds[] = {
    {"orbisk_loadsteer_asmap", "as-maps", "asMap", "as_numbers", "64500", "64501", "64502", "asNumbers", 64500, 64501,
     true, true, json::array({nullptr}), "asMap doesn't exist", "resourceLOADSTEERv1ASmap",
     "Creating asMap [map] in domain [shop.example]", "", "Assignment not set: value not found"},
    {"orbisk_loadsteer_cidrmap", "cidr-maps", "cidrMap", "blocks", R"("192.0.2.0/24")", R"("198.51.100.0/24")",
     R"("203.0.113.0/24")", "blocks", "192.0.2.0/24", "198.51.100.0/24", false, false, nullptr, "cidrMap doesn't exist",
     "resourceLOADSTEERCidrMap", "Creating cidrMap [map] in domain [shop.example]",
     "Cidr Assignment 3132 NOT FOUND in returned LOADSTEER Object",
     "Cidr Assignment list NOT FOUND in ResourceData: value not found"},
    {"orbisk_loadsteer_geomap", "geographic-maps", "geoMap", "countries", R"("DE")", R"("FR")", R"("GB")", "countries",
     "DE", "FR", true, false, json::array({nullptr}), "geoMap Delete Read error", "resourceLOADSTEERv1Geomap",
     "[Orbisk LOADSTEER] Creating geoMap [map] in domain [shop.example]",
     "Geo Assignment 3132 NOT FOUND in returned LOADSTEER Object", ""},
};

class LoadsteerMaps : public ProductTest, public testing::WithParamInterface<MapKind> {
 protected:
  LoadsteerMaps() {
    for (const int id : {3131, 3132}) shop.Datacenters[id] = {{"datacenterId", id}, {"nickname", "dc"}};
  }
  const MapKind& kind() const { return GetParam(); }
  std::string Address() const { return kind().type + ".map"; }
  std::map<std::string, json>& Maps() { return shop.Maps[kind().path]; }

  std::string Config(std::string_view assignments, int default_dc = 5400, std::string_view name = "map",
                     std::string_view domain = "shop.example") const {
    const std::string dc =
        kind().default_as_attribute
            ? fmt::format("default_datacenter = [{{ datacenter_id = {}, nickname = \"default\" }}]", default_dc)
            : fmt::format(R"(default_datacenter {{
        datacenter_id = {}
        nickname      = "default"
      }})",
                          default_dc);
    return fmt::format(R"(
    resource "{0}" "map" {{
      domain = "{1}"
      name   = "{2}"
      {3}
      {4}
    }})",
                       kind().type, domain, name, dc, assignments);
  }
  std::string Assignment(int dc, std::string_view keys) const {
    return fmt::format(R"(
      assignment {{
        datacenter_id = {}
        nickname      = "dc{}"
        {}            = [{}]
      }})",
                       dc, dc, kind().keys, keys);
  }

  Loadsteer loadsteer{sandbox};
  Loadsteer::Domain& shop = loadsteer.AddDomain("shop.example");
};

TEST_P(LoadsteerMaps, AMapOnTheDefaultDatacenterIsMadeKeptChangedImportedAndDestroyed) {
  // A new map is sent with the null entries that the platform expects of it, and logged in its kind's words.
  terraform.Env["TF_LOG"] = "debug";
  const std::string log = Apply(Config("")).Log;
  terraform.Env.erase("TF_LOG");
  EXPECT_THAT(log, HasSubstr(kind().creating));
  EXPECT_THAT(log, HasSubstr(kind().log_name + "Create"));
  EXPECT_THAT(log, HasSubstr(kind().unlisted));
  EXPECT_TRUE(shop.Datacenters.contains(5400));
  const json created = sandbox.Requests("PUT /config-loadsteer/v1/domains/shop.example/**").at(0).Json();
  EXPECT_EQ(created["links"], json::array({nullptr}));
  EXPECT_EQ(created.contains("assignments") ? created["assignments"] : json(), kind().created_assignments);
  EXPECT_THAT(State(Address()), HasMembers(R"({"id": "shop.example:map", "wait_on_complete": true})"));

  const std::string both = Assignment(3131, kind().one + ", " + kind().two) + Assignment(3132, kind().three);
  Apply(Config(both));
  json& stored = Maps().at("map");
  EXPECT_EQ(stored["defaultDatacenter"]["datacenterId"], 5400);
  EXPECT_THAT(stored["assignments"], SizeIs(2));

  // The platform's own order of assignments and of their keys is no change; the state follows it only where the
  // kind says so.
  std::swap(stored["assignments"][0], stored["assignments"][1]);
  stored["assignments"][1][kind().api_keys] = {kind().api_two, kind().api_one};
  Apply(Config(both));
  EXPECT_EQ(State(Address())["assignment"][0]["datacenter_id"], kind().platform_order ? 3132 : 3131);

  // An assignment removed on the platform is planned back.
  stored["assignments"].erase(0);
  EXPECT_EQ(Plan(Config(both)), (Actions{{Address(), "update"}}));
  terraform.Env["TF_LOG"] = "debug";
  EXPECT_THAT(Apply(Config(both)).Log, HasSubstr(kind().not_found));
  terraform.Env.erase("TF_LOG");
  EXPECT_THAT(Maps().at("map")["assignments"], SizeIs(2));

  const std::string changed = Config(Assignment(3131, kind().one) + Assignment(3132, kind().three));
  Apply(changed);
  EXPECT_THAT(Maps().at("map")["assignments"], Contains(HasMembers(json{{kind().api_keys, {kind().api_one}}})));

  // Removing every assignment empties them on the platform.
  Apply(Config(""));
  EXPECT_FALSE(Maps().at("map").contains("assignments"));

  terraform.Run({"state", "rm", Address()});
  Import(Config(""), Address(), "shop.example:map");
  EXPECT_THAT(State(Address()), HasMembers(R"({"domain": "shop.example", "wait_on_complete": true, "name": "map"})"));
  ExpectEmptyPlan(Config(""));

  Destroy();
  EXPECT_THAT(Maps(), IsEmpty());
}

TEST_P(LoadsteerMaps, AMapGoneFromThePlatformFailsItsReadAndItsDelete) {
  Apply(Config(""));
  sandbox.Inject("GET /config-loadsteer/v1/domains/shop.example/" + kind().path + "/map",
                 Fault::Status(404, "no such map"));
  EXPECT_THAT(ApplyFails(Config("")), HasError(kind().word + " Read error", HasSubstr("no such map")));
  sandbox.Inject("GET /config-loadsteer/v1/domains/shop.example/" + kind().path + "/map",
                 Fault::Status(404, "no such map").Skip(1));
  EXPECT_THAT(DestroyFails(), HasError(kind().gone_on_delete, HasSubstr("no such map")));
  EXPECT_TRUE(State(Address()).is_object());
}

TEST_P(LoadsteerMaps, AMissingDefaultDatacenterOrAMoveIsRefusedBeforeAnyWrite) {
  EXPECT_THAT(ApplyFails(Config("", 7)), HasError("Default Datacenter 7 does not exist"));
  EXPECT_THAT(ApplyFails(Config("", 0)), HasError("default Datacenter ID invalid"));
  EXPECT_THAT(ImportFails(Config(""), Address(), "map"),
              HasError("invalid resource ID: map", "The ID should be of the form 'domain:name'."));
  EXPECT_THAT(sandbox.Writes(), IsEmpty());
  // A datacenter that cannot be looked up, or made, is no default either.
  sandbox.Inject("GET /config-loadsteer/v1/domains/shop.example/datacenters/3131", Fault::Status(500, "lost"));
  EXPECT_THAT(ApplyFails(Config("", 3131)),
              HasError("Default datacenter validation error",
                       HasSubstr("MapCreate Unexpected error verifying Default Datacenter exists: API error")));
  sandbox.Inject("POST /config-loadsteer/v1/domains/shop.example/datacenters/default-datacenter-for-maps",
                 Fault::Status(500, "not made"));
  EXPECT_THAT(ApplyFails(Config("")), HasError("Default datacenter validation error",
                                               HasSubstr("MapCreate failed on Default Datacenter check: API error")));

  Apply(Config(Assignment(3131, kind().one), 3131));
  loadsteer.AddDomain("other.example");
  const size_t writes = sandbox.Writes().size();
  EXPECT_THAT(ApplyFails(Config(Assignment(3131, kind().one), 3131, "map", "other.example")),
              HasError(fmt::format("once the {} is created, updating its domain is not allowed", kind().word)));
  EXPECT_THAT(ApplyFails(Config(Assignment(3131, kind().one), 3131, "renamed")),
              HasError(fmt::format("once the {} is created, updating its name is not allowed", kind().word)));
  EXPECT_EQ(sandbox.Writes().size(), writes);
}

TEST_P(LoadsteerMaps, ADenialIsToldInThePlatformsWords) {
  shop.Datacenters[5400] = {{"datacenterId", 5400}};
  shop.Denial = "Denied: 100% mapped";
  EXPECT_THAT(ApplyFails(Config("")), HasError("Denied: 100% mapped"));
  EXPECT_TRUE(State(Address()).is_null());
  shop.Denial.clear();
  Apply(Config(""));
  shop.Denial = "Denied: update 5%";
  EXPECT_THAT(ApplyFails(Config(Assignment(3131, kind().one))), HasError("Denied: update 5%"));
  shop.Denial = "Denied: delete 5%";
  EXPECT_THAT(DestroyFails(), HasError("Denied: delete 5%"));
  EXPECT_TRUE(State(Address()).is_object());
  shop.Denial.clear();
}

TEST_P(LoadsteerMaps, AFailedWaitLeavesTheNewMapTainted) {
  sandbox.Inject("GET /config-loadsteer/v1/domains/shop.example/status/current", Fault::Status(500, "status lost"));
  EXPECT_THAT(ApplyFails(Config("")), HasError(kind().word + " Create failed", HasSubstr("status lost")));
  EXPECT_TRUE(Tainted(Address()));
  EXPECT_THAT(Maps(), SizeIs(1));
}

// The platform has the map once its create is answered: a stop in the wait keeps it, read back.
TEST_P(LoadsteerMaps, ACtrlCInTheWaitKeepsTheNewMapReadBack) {
  constexpr char kStatus[] = "GET /config-loadsteer/v1/domains/shop.example/status/current";
  shop.PendingPolls = 1000;
  sandbox.Inject(kStatus, Fault::Delay(std::chrono::milliseconds(100)).Always());
  terraform.Configure(Config(""));
  BackgroundRun run = terraform.StartApply();
  sandbox.AwaitRequests(kStatus, 3);
  run.Interrupt();
  run.Wait();
  EXPECT_FALSE(Tainted(Address()));
  EXPECT_EQ(State(Address())["id"], "shop.example:map");
  shop.PendingPolls = 0;
  ExpectEmptyPlan(Config(""));
  EXPECT_THAT(Maps(), SizeIs(1));
}

// The three side by side in one domain: the geographic one makes the default datacenter, and the others wait for it.
class LoadsteerMapFamily : public ProductTest {
 protected:
  LoadsteerMapFamily() {
    for (const int id : {3131, 3132}) shop.Datacenters[id] = {{"datacenterId", id}, {"nickname", "dc"}};
  }

  Loadsteer loadsteer{sandbox};
  Loadsteer::Domain& shop = loadsteer.AddDomain("shop.example");
};

TEST_F(LoadsteerMapFamily, TheThreeMapsLiveInOneDomain) {
  const std::string config = R"(
    resource "orbisk_loadsteer_geomap" "geo" {
      domain             = "shop.example"
      name               = "geo"
      default_datacenter = [{ datacenter_id = 5400, nickname = "default" }]
      assignment {
        datacenter_id = 3131
        nickname      = "east"
        countries     = ["DE", "FR"]
      }
    }
    resource "orbisk_loadsteer_asmap" "as" {
      domain             = "shop.example"
      name               = "as"
      default_datacenter = [{ datacenter_id = 5400, nickname = "default" }]
      depends_on         = [orbisk_loadsteer_geomap.geo]
    }
    resource "orbisk_loadsteer_cidrmap" "cidr" {
      domain     = "shop.example"
      name       = "cidr"
      depends_on = [orbisk_loadsteer_geomap.geo]
      default_datacenter {
        datacenter_id = 3132
      }
      assignment {
        datacenter_id = 3131
        nickname      = "east"
        blocks        = ["192.0.2.0/24"]
      }
    })";
  Apply(config);
  EXPECT_THAT(sandbox.Requests("POST /config-loadsteer/v1/domains/shop.example/datacenters/{kind}"), SizeIs(1));
  for (const std::string kind : {"as-maps", "cidr-maps", "geographic-maps"}) EXPECT_THAT(shop.Maps[kind], SizeIs(1));
  Destroy();
  for (const std::string kind : {"as-maps", "cidr-maps", "geographic-maps"}) EXPECT_THAT(shop.Maps[kind], IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, LoadsteerMaps, testing::ValuesIn(kKinds),
                         [](const auto& info) { return info.param.path.substr(0, info.param.path.find('-')); });

}  // namespace
}  // namespace orbisk::test
