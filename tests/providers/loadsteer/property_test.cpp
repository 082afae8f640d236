/*
 * Runs Terraform on property configurations against a sandbox platform, whose records the tests
 * read and edit directly as C++ objects. Each test applies, plans, imports or destroys, then
 * compares what the platform stores, what Terraform's state holds or which error came back.
 * Refusals and broken waits are provoked by a denial text on the domain or by an injected fault.
 * State and platform records carry over from one step of a test to the next, so the steps cannot
 * be reordered freely.
 */
#include "tests/providers/loadsteer/property_config.h"
#include "tests/support/product/fixture.h"
#include "tests/support/sandbox/loadsteer/loadsteer.h"

namespace orbisk::test {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::Pair;
using testing::SizeIs;

constexpr char kTestAndRecords[] = R"(
      liveness_test {
        name                 = "health"
        test_object_protocol = "HTTP"
        test_object          = "/health"
        test_interval        = 60
        test_timeout         = 0.1
        test_object_password   = "s3cret"
        ssl_client_private_key = "a-private-key"
        http_header {
          name  = "Host"
          value = "www.shop.example"
        }
      }
      static_rr_set {
        type  = "TXT"
        ttl   = 300
        rdata = ["b", "a"]
      })";

class LoadsteerProperty : public ProductTest {
 protected:
  // Runs after the member initialisers below, so shop already refers to the domain. The traffic
  // targets name datacenters 3131 and 3132.
  LoadsteerProperty() {
    for (const int id : {3131, 3132}) shop.Datacenters[id] = {{"datacenterId", id}, {"nickname", "dc"}};
  }
  // Looks the record up anew at each call. at() throws when there is no property www, where
  // operator[] would quietly add an empty one.
  json& Stored() { return shop.Properties.at("www"); }

  // Must stay above shop, whose initialiser calls it: members are constructed in the order of
  // their declaration.
  Loadsteer loadsteer{sandbox};
  Loadsteer::Domain& shop = loadsteer.AddDomain("shop.example");
};

TEST_F(LoadsteerProperty, AWeightedPropertyIsMadeKeptInItsOrderChangedImportedAndDestroyed) {
  shop.PendingPolls = 2;
  const std::string config = Property(std::string(kTargets) + kTestAndRecords);
  // The log tells each step, and never a test's password or key.
  terraform.Env["TF_LOG"] = "trace";
  terraform.Env["ORBISK_HTTP_TRACE_ENABLED"] = "true";
  const std::string log = Apply(config).Log;
  // Env would otherwise keep both settings for the later runs of this test.
  terraform.Env.erase("TF_LOG");
  terraform.Env.erase("ORBISK_HTTP_TRACE_ENABLED");
  // The three texts that must be present prove that the trace was captured; on an empty log the
  // two absences would hold as well.
  EXPECT_THAT(
      log, AllOf(HasSubstr("Proposed New Property: [{"), HasSubstr("Generated Property resource ID: shop.example:www"),
                 HasSubstr("READ {"), Not(HasSubstr("s3cret")), Not(HasSubstr("a-private-key"))));
  // Two polls answered as pending and the one that ends the wait: 2 + 1 = 3.
  EXPECT_EQ(loadsteer.StatusRequests, 3);
  EXPECT_THAT(Stored(), HasMembers(R"({"type": "weighted", "dynamicTTL": 300, "ipv6": false,
      "trafficTargets": [{"datacenterId": 3131, "enabled": true, "weight": 60, "servers": ["192.0.2.1", "192.0.2.2"]},
                         {"datacenterId": 3132, "enabled": true, "weight": 40, "servers": ["192.0.2.9"]}],
      "staticRRSets": [{"type": "TXT", "ttl": 300, "rdata": ["b", "a"]}]})"));
  // HasMembers passes over members it is not given, so an absence needs its own check.
  EXPECT_FALSE(Stored().contains("staticTTL"));
  // The configuration sets neither the port nor the certificate check; 80 and true are filled in
  // on the way to the record.
  EXPECT_THAT(Stored()["livenessTests"][0], HasMembers(R"({"name": "health", "testObjectPort": 80,
      "peerCertificateVerification": true, "httpHeaders": [{"name": "Host", "value": "www.shop.example"}]})"));
  EXPECT_THAT(State(kWww), HasMembers(R"({"id": "shop.example:www", "weighted_hash_bits_for_ipv4": 28})"));
  EXPECT_EQ(State(kWww)["liveness_test"][0]["test_timeout"], 0.1);

  // The platform's own order of targets, servers and record data is no change.
  json& targets = Stored()["trafficTargets"];
  // After the swap index 1 holds datacenter 3131, so the next line reverses the servers of that
  // target.
  std::swap(targets[0], targets[1]);
  targets[1]["servers"] = {"192.0.2.2", "192.0.2.1"};
  Stored()["staticRRSets"][0]["rdata"] = {"a", "b"};
  ExpectEmptyPlan(config);

  // A target deleted on the platform is planned back.
  targets.erase(0);
  // The erased first element was datacenter 3132, because of the swap above.
  EXPECT_THAT(Plan(config), Contains(Pair(kWww, "update")));
  Apply(config);
  // Fetched afresh, since the update may have replaced the array that targets refers to.
  EXPECT_THAT(Stored()["trafficTargets"], SizeIs(2));

  // Changes the test to TCP, which needs no test_object, and leaves out static_rr_set, so one
  // apply covers a changed test and a removed record set.
  const std::string heavier = Property(std::string(kTargets) + R"(
      liveness_test {
        name                 = "health"
        test_object_protocol = "TCP"
        test_interval        = 30
        test_timeout         = 2.5
      })");
  Apply(heavier);
  EXPECT_THAT(Stored()["livenessTests"][0], HasMembers(R"({"testObjectProtocol": "TCP", "testTimeout": 2.5})"));
  // Record sets taken out of the configuration go from the platform too.
  EXPECT_FALSE(Stored().contains("staticRRSets"));

  // Removing every test empties them on the platform.
  Apply(Property(kTargets));
  EXPECT_FALSE(Stored().contains("livenessTests"));

  // Forgets the property in the state but leaves it on the platform. Terraform refuses to import
  // to an address that the state already holds.
  terraform.Run({"state", "rm", kWww});
  Import(Property(kTargets), kWww, "shop.example:www");
  // An import starts from the ID alone: its two halves give domain and name, and wait_on_complete
  // has to come out as true without being asked for.
  EXPECT_THAT(State(kWww), HasMembers(R"({"domain": "shop.example", "wait_on_complete": true, "name": "www"})"));
  ExpectEmptyPlan(Property(kTargets));

  Destroy();
  EXPECT_THAT(shop.Properties, IsEmpty());
}

// Every record of a domain that a callback logs holds its key and its properties' tests' passwords and keys.
TEST_F(LoadsteerProperty, NoSecretInTheTrace) {
  ExpectNoSecretInTrace(Property(std::string(kTargets) + kTestAndRecords) + R"(
    data "orbisk_loadsteer_domain" "shop" {
      name = "shop.example"
    }
    resource "orbisk_loadsteer_domain" "other" {
      contract                       = "ctr_1-ABC"
      group                          = "grp_42"
      name                           = "other.example"
      type                           = "basic"
      default_ssl_client_private_key = "a-domain-key"
    })",
                        {"s3cret", "a-private-key", "a-domain-key"});
}

TEST_F(LoadsteerProperty, AStaticPropertyHasRecordSetsAndNoTargets) {
  const std::string config = Property(R"(
      static_rr_set {
        type  = "A"
        ttl   = 60
        rdata = ["192.0.2.7"]
      })",
                                      "static");
  Apply(config);
  // The member has to be missing altogether; an empty array would fail here.
  EXPECT_FALSE(Stored().contains("trafficTargets"));
  ExpectEmptyPlan(config);
}

TEST_F(LoadsteerProperty, ADenialFailsEveryWriteWithThePlatformsWords) {
  // The percent signs have to arrive unchanged. A denial used as a printf-style format string
  // would garble "100% of".
  shop.Denial = "Denied: 100% of targets down";
  EXPECT_THAT(ApplyFails(Property(kTargets)), HasError("Denied: 100% of targets down"));
  EXPECT_TRUE(State(kWww).is_null());

  shop.Denial.clear();
  Apply(Property(kTargets));
  shop.Denial = "Denied: update 50%";
  // The changed type gives the apply something to write; an unchanged configuration would send no
  // update to deny.
  EXPECT_THAT(ApplyFails(Property(kTargets, "failover-only")), HasError("Denied: update 50%"));
  shop.Denial = "Denied: delete 50%";
  EXPECT_THAT(DestroyFails(), HasError("Denied: delete 50%"));
  // A refused delete has to keep the property in the state, or Terraform would lose track of an
  // object that still exists.
  EXPECT_FALSE(State(kWww).is_null());
  shop.Denial.clear();
}

TEST_F(LoadsteerProperty, AFailedWaitLeavesTheNewPropertyTainted) {
  // The fault hits the status poll and not the create, so the property exists on the platform by
  // the time the apply fails. It has to stay in the state, tainted, or nothing would manage it any
  // more.
  sandbox.Inject("GET /config-loadsteer/v1/domains/shop.example/status/current", Fault::Status(500, "status lost"));
  EXPECT_THAT(ApplyFails(Property(kTargets)), HasError("property Create failed ["));
  EXPECT_TRUE(Tainted(kWww));
  EXPECT_THAT(shop.Properties, SizeIs(1));
}

TEST_F(LoadsteerProperty, ATestObjectKnownOnlyAtApplyIsCheckedThen) {
  // The output of terraform_data is unknown while Terraform plans, so the rule that HTTPS needs a
  // test_object cannot be decided then. The plan has to let it pass, and the apply sees "/health".
  Apply(R"(resource "terraform_data" "path" { input = "/health" })" + Property(std::string(kTargets) + R"(
      liveness_test {
        name                 = "health"
        test_object_protocol = "HTTPS"
        test_object          = terraform_data.path.output
        test_interval        = 60
        test_timeout         = 5
      })"));
  EXPECT_EQ(Stored()["livenessTests"][0]["testObject"], "/health");
}

TEST_F(LoadsteerProperty, APropertyGoneFromThePlatformLeavesTheState) {
  Apply(Property(kTargets));
  // Deletes the property behind Terraform's back. The refresh has to drop it from the state
  // instead of failing, which turns the plan into a create.
  shop.Properties.clear();
  EXPECT_THAT(Plan(Property(kTargets)), Contains(Pair(kWww, "create")));
}

TEST_F(LoadsteerProperty, BadInputIsRefusedBeforeAnyWrite) {
  // The values 29 and 3601 lie one step outside the accepted range of 30 to 3600, so a bound that
  // is one too loose is caught. Static and WEIGHTED show that the rules about targets hold
  // whatever the case of the type.
  const struct {
    std::string config;
    std::string error;
  } cases[] = {
      {Property(kTargets, "Static"), "property Create failed. Static property cannot have traffic targets"},
      {Property("", "WEIGHTED"), "property Create failed. Property must have one or more traffic targets"},
      {Property(std::string(kTargets) + "\ndynamic_ttl = 29"), "dynamic_ttl value must be between 30 and 3600"},
      {Property(std::string(kTargets) + "\ndynamic_ttl = 3601"), "dynamic_ttl value must be between 30 and 3600"},
      {Property(std::string(kTargets) + R"(
      liveness_test {
        name                 = "tls"
        test_object_protocol = "HTTPS"
        test_interval        = 60
        test_timeout         = 5
      })"),
       "attribute 'test_object' is required when 'test_object_protocol' is set to 'HTTP', 'HTTPS' or 'FTP'"},
  };
  // The configuration is printed on failure because the cases share this line.
  for (const auto& c : cases) EXPECT_THAT(ApplyFails(c.config), HasError(c.error)) << c.config;
  // An ID needs a domain and a name around a colon: the first one here has no colon, the second
  // nothing after it.
  EXPECT_THAT(ImportFails(Property(kTargets), kWww, "www"), HasError("invalid resource ID: www"));
  EXPECT_THAT(ImportFails(Property(kTargets), kWww, "shop.example:"), HasError("invalid resource ID: shop.example:"));
  // Covers all the refusals above at once, so it has to come before the first apply that succeeds.
  EXPECT_THAT(sandbox.Writes(), IsEmpty());

  // Lower-case protocols and those that need no object pass; an unknown object waits until it is known.
  const Outcome made = Apply(Property(std::string(kTargets) + R"(
      static_ttl = 600
      liveness_test {
        name                 = "tls"
        test_object_protocol = "https"
        test_interval        = 60
        test_timeout         = 5
      })"));
  EXPECT_THAT(made.Diagnostics, HasWarning("static_ttl is deprecated and will be ignored. Use static_rr_sets to apply "
                                           "static ttls to records"));
  EXPECT_FALSE(Stored().contains("staticTTL"));

  // Emptying the targets of a property that needs them is refused as at its creation.
  size_t writes = sandbox.Writes().size();
  EXPECT_THAT(ApplyFails(Property("")),
              HasError("property Update failed. Property must have one or more traffic targets"));
  // Compares counts, because the successful apply above has already written.
  EXPECT_EQ(sandbox.Writes().size(), writes);

  // The new domain has to exist, so that the refusal comes from the rule about moves and not from
  // an unknown domain.
  loadsteer.AddDomain("other.example");
  writes = sandbox.Writes().size();
  const std::string moved = Property(kTargets, "weighted", "other.example");
  EXPECT_THAT(ApplyFails(moved), HasError("once the property is created, updating its domain is not allowed"));
  EXPECT_EQ(sandbox.Writes().size(), writes);
  // The plan still offers the move as an update; it is the apply that refuses it.
  EXPECT_THAT(Plan(moved), Contains(Pair(kWww, "update")));
}

}  // namespace
}  // namespace orbisk::test
