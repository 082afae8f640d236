// A create that Ctrl-C cuts short once its object exists, for one resource of each product: the object stays in
// state, untainted, and the next plan goes on from it, with no delete and no second create.
#include <chrono>
#include <functional>

#include "tests/providers/certdesk/fixture.h"
#include "tests/providers/logpipe/fixture.h"
#include "tests/providers/scriptlets/bundles.h"
#include "tests/support/product/fixture.h"
#include "tests/support/sandbox/program/every_product.h"

namespace orbisk::test {
namespace {

using testing::Not;
using testing::SizeIs;

// One resource of a product, and the write that makes its object.
struct Row {
  std::string product;  // As src/products.cpp names it.
  std::string address;
  std::string config;
  std::string create;  // The route of the write that makes the object.
  json kept;           // Of the state after the stop: the object's ID, and what the read back gave.
  // Whether the create had more to send after the write: then the next plan updates the object, and an apply of that
  // converges. Otherwise the next plan is empty.
  bool updated_next = false;
  std::function<void(EveryProduct&, const Terraform&)> prepare = [](EveryProduct&, const Terraform&) {};

  friend void PrintTo(const Row& row, std::ostream* out) { *out << row.product; }
};

const std::vector<Row> kRows = {
    {.product = "appsec",
     .address = "orbisk_appsec_configuration.it",
     .config = R"(
       resource "orbisk_appsec_configuration" "it" {
         name        = "site"
         description = "the site's protection"
         contract_id = "C-1"
         group_id    = 7
         host_names  = ["www.example.com", "api.example.com"]
       })",
     .create = "POST /appsec/v1/configs",
     .kept = R"({"id": "12345", "config_id": 12345, "host_names": ["api.example.com", "www.example.com"]})"_json},
    // The enrollment's change goes on at the service, and the stop cut short the wait for it: the update that follows
    // waits for it again.
    {.product = "certdesk",
     .address = kDV,
     .config = DVConfig(),
     .create = "POST /certdesk/v2/enrollments",
     .kept = R"({"id": "10002", "certificate_type": "san", "dns_challenges": [], "verification_pending": true})"_json,
     .updated_next = true},
    {.product = "clientlist",
     .address = "orbisk_clientlist_list.it",
     .config = R"(
       resource "orbisk_clientlist_list" "it" {
         name        = "blocked"
         type        = "IP"
         notes       = "kept out"
         tags        = ["a", "b"]
         contract_id = "C-1"
         group_id    = 12
         items {
           value = "192.0.2.1"
         }
       })",
     .create = "POST /client-list/v1/lists",
     .kept = R"({"id": "100_blocked", "version": 1, "items_count": 1})"_json},
    {.product = "crawlgate",
     .address = "orbisk_crawlgate_challenge_action.it",
     .config = R"(
       resource "orbisk_crawlgate_challenge_action" "it" {
         config_id        = 42
         challenge_action = jsonencode({ actionName = "challenge" })
       })",
     .create = "POST /appsec/v1/configs/42/versions/{version}/response-actions/challenge-actions",
     .kept = R"({"id": "42:3001", "action_id": "3001"})"_json,
     .prepare =
         [](EveryProduct& platform, const Terraform&) {
           platform.appsec.NextConfigID = 42;
           platform.appsec.Add("site");
         }},
    // A zone stores no ID until it is complete, since zones are never deleted and a half-made one must be imported:
    // all that follows its creation is let finish, and the zone is whole in state.
    {.product = "dns",
     .address = "orbisk_dns_zone.it",
     .config = R"(
       resource "orbisk_dns_zone" "it" {
         contract = "ctr_1-ABC"
         zone     = "example.com"
         type     = "primary"
       })",
     .create = "POST /config-dns/v2/zones/",
     .kept = R"({"id": "v2#example.com#example.com", "activation_state": "ACTIVE"})"_json},
    // The legacy policy's version 1 comes with it; its description and rules go in a write of their own, which the
    // stop left unsent.
    {.product = "flexrules",
     .address = "orbisk_flexrules_policy.it",
     .config = R"(
       resource "orbisk_flexrules_policy" "it" {
         name          = "edge_policy"
         flexrule_code = "QM"
         group_id      = "12"
         description   = "first"
         match_rules   = jsonencode([{ name = "r1", type = "qmMatchRule", matchURL = "/a", statusCode = 301,
                                       redirectURL = "/b", useRelativeUrl = "copy_scheme_hostname",
                                       useIncomingQueryString = false, useIncomingSchemeAndHost = true }])
       })",
     .create = "POST /flexrules/api/v2/policies",
     .kept = R"({"id": "1001", "version": 1})"_json,
     .updated_next = true},
    {.product = "iam",
     .address = "orbisk_iam_group.it",
     .config = R"(
       resource "orbisk_iam_group" "it" {
         parent_group_id = 5000000000
         name            = "team"
       })",
     .create = "POST /identity-management/v2/user-admin/groups/{id}",
     .kept = R"({"id": "5000000001", "name": "team", "parent_group_id": 5000000000})"_json},
    {.product = "imaging",
     .address = "orbisk_imaging_policy_set.it",
     .config = R"(
       resource "orbisk_imaging_policy_set" "it" {
         contract_id = "ctr_C-1"
         name        = "images"
         region      = "US"
         type        = "IMAGE"
       })",
     .create = "POST /imaging/v2/policysets/",
     .kept = R"({"id": "ps-1", "name": "images"})"_json},
    {.product = "loadsteer",
     .address = "orbisk_loadsteer_domain.shop",
     .config = R"(
       resource "orbisk_loadsteer_domain" "shop" {
         contract = "ctr_1-ABC"
         group    = "grp_42"
         name     = "shop.example"
         type     = "weighted"
       })",
     .create = "POST /config-loadsteer/v1/domains/",
     .kept = R"({"id": "shop.example", "servermonitor_pool": "pool"})"_json},
    // The activation goes with the create, and `active` reads false until it is done, as the create's own warning
    // says: the update that follows waits for it.
    {.product = "logpipe",
     .address = kStream,
     .config = StreamConfig(),
     .create = kCreate,
     .kept = R"({"id": "5000000001", "stream_name": "edge"})"_json,
     .updated_next = true},
    {.product = "networklist",
     .address = "orbisk_networklist_network_list.it",
     .config = R"(
       resource "orbisk_networklist_network_list" "it" {
         name        = "edge"
         type        = "IP"
         description = "the edge"
         mode        = "REPLACE"
         list        = ["10.0.0.1", "10.0.0.2"]
       })",
     .create = "POST /network-list/v2/network-lists",
     .kept = R"({"id": "1000_EDGE", "network_list_id": "1000_EDGE", "sync_point": 0})"_json},
    // The rules go into the version that the create made, in a write of their own, which the stop left unsent.
    {.product = "property",
     .address = "orbisk_property.it",
     .config = R"(
       resource "orbisk_property" "it" {
         name        = "www"
         product_id  = "Sitecast"
         contract_id = "1-ABC"
         group_id    = "10"
         rules       = jsonencode({ rules = { name = "default", behaviors = [{ name = "caching",
                                                                            options = { ttl = "1d" } }] } })
       })",
     .create = "POST /propctl/v1/properties",
     .kept = R"({"id": "prp_1", "latest_version": 1})"_json,
     .updated_next = true},
    // The bundle goes up in a write of its own, which the stop left unsent.
    {.product = "scriptlets",
     .address = "orbisk_scriptlet.it",
     .config = R"(
       resource "orbisk_scriptlet" "it" {
         name             = "hello"
         group_id         = "grp_12"
         resource_tier_id = 100
         local_bundle     = "bundle.tgz"
       })",
     .create = "POST /scriptlets/v1/ids",
     .kept = R"({"id": "42", "scriptlet_id": 42, "version": ""})"_json,
     .updated_next = true,
     .prepare = [](EveryProduct&, const Terraform& terraform) { terraform.Write("bundle.tgz", ScriptBundle()); }},
    // The create is the write alone, which is let finish: a stop cuts nothing short.
    {.product = "tiercache",
     .address = "orbisk_tiercache_configuration.it",
     .config = R"(
       resource "orbisk_tiercache_configuration" "it" {
         config_name  = "edge"
         contract_id  = "ctr_C-1"
         property_ids = ["prp_11", "prp_12"]
         comments     = "first"
         location {
           comments        = "east"
           traffic_type_id = 1
           capacity {
             value = 10
             unit  = "GB"
           }
         }
       })",
     .create = "POST /tier-cache/v1/configurations",
     .kept = R"({"id": 5000000001, "config_name": "edge"})"_json},
};

class ACreateCutShort : public ProductTest, public testing::WithParamInterface<Row> {
 protected:
  EveryProduct platform{sandbox};
};

TEST_P(ACreateCutShort, KeepsItsObject) {
  const Row& row = GetParam();
  row.prepare(platform, terraform);
  sandbox.ClearRequests();
  sandbox.Inject(row.create, Fault::Delay(std::chrono::seconds(2)));
  terraform.Configure(row.config);
  BackgroundRun run = terraform.StartApply();
  sandbox.AwaitRequests(row.create);
  run.Interrupt();
  const Outcome outcome = run.Wait();

  EXPECT_FALSE(outcome.Succeeded()) << outcome;
  EXPECT_THAT(outcome.Diagnostics, HasError("execution halted")) << outcome;             // Terraform's own.
  EXPECT_THAT(outcome.Diagnostics, Not(HasWarning("Creation interrupted"))) << outcome;  // It was read back.
  EXPECT_FALSE(Tainted(row.address));
  EXPECT_THAT(State(row.address), HasMembers(row.kept));
  const Actions expected = row.updated_next ? Actions{{row.address, "update"}} : Actions();
  EXPECT_EQ(Plan(row.config), expected) << terraform.Run({"plan", "-no-color"}).Stdout;
  if (row.updated_next) Apply(row.config);
  EXPECT_THAT(sandbox.Requests(row.create), SizeIs(1));
}

INSTANTIATE_TEST_SUITE_P(EveryProduct, ACreateCutShort, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Row>& row) { return row.param.product; });

}  // namespace
}  // namespace orbisk::test
