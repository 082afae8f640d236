/*
 * Drives Terraform runs of the domain resource against a sandboxed platform and checks three views
 * of each run: the log, the Terraform state and what the platform holds. Configurations come from
 * one builder whose extra attributes differ from step to step, so a second apply of the same
 * address acts as an update. Failures are staged either in the configuration or by setting a
 * denial or a fault on the sandbox before the run. Steps within a test build on one another, since
 * the platform and the state carry over from one run to the next.
 */
#include <fmt/format.h>

#include "tests/support/product/fixture.h"
#include "tests/support/product/matchers.h"
#include "tests/support/sandbox/loadsteer/loadsteer.h"

namespace orbisk::test {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

constexpr char kShop[] = "orbisk_loadsteer_domain.shop";

// Braces that belong to the HCL are doubled because the text is a format string. What callers pass
// in `more` is an argument, so its own braces and quotes go in unchanged. The contract and the
// group are always written, so a test that needs them absent must spell out its own block.
std::string Domain(std::string_view more = "", std::string_view type = "weighted") {
  return fmt::format(R"(
    resource "orbisk_loadsteer_domain" "shop" {{
      contract = "ctr_1-ABC"
      group    = "grp_42"
      name     = "shop.example"
      type     = "{}"
      {}
    }})",
                     type, more);
}

class LoadsteerDomain : public ProductTest {
 protected:
  // Bound to the sandbox of the base class, which is constructed first. Each test gets a new
  // fixture, so no domain leaks from one test to another.
  Loadsteer loadsteer{sandbox};
};

TEST_F(LoadsteerDomain, ADomainIsMadeWaitedForChangedImportedAndDestroyed) {
  loadsteer.PendingPolls = 2;
  const std::string first = Domain(R"(email_notification_list = ["ops@shop.example"]
      load_imbalance_percentage = 10
      default_ssl_client_private_key = "c2VjcmV0a2V5")");
  terraform.Env["TF_LOG"] = "trace";
  terraform.Env["ORBISK_HTTP_TRACE_ENABLED"] = "true";
  const std::string log = Apply(first).Log;
  // The attribute's name must appear while its value must not. Without the first half, a log that
  // never mentioned the key would pass too.
  EXPECT_THAT(log, AllOf(HasSubstr("defaultSslClientPrivateKey"), Not(HasSubstr("c2VjcmV0a2V5"))));
  EXPECT_THAT(log, AllOf(HasSubstr(R"(Domain: [{"name":"shop.example","type":"weighted")"),
                         HasSubstr(R"(Create status: {"propagationStatus":"PENDING"})"), HasSubstr("READ {")));
  // Two polls answer PENDING and the third ends the wait: 2 + 1 = 3.
  EXPECT_EQ(loadsteer.StatusRequests, 3);
  // A reference into the platform's domains, read again after the update below to see the new
  // settings. It must not be used once Destroy has emptied them.
  const Loadsteer::Domain& shop = loadsteer.Domains.at("shop.example");
  // The platform gets the identifiers without their prefixes: "ctr_1-ABC" arrives as "1-ABC" and
  // "grp_42" as "42".
  EXPECT_EQ(shop.Contract, "1-ABC");
  EXPECT_EQ(shop.Group, "42");
  EXPECT_THAT(shop.Settings, HasMembers(R"({"type": "weighted", "defaultTimeoutPenalty": 25, "defaultErrorPenalty": 75,
      "modificationComments": "Managed by Terraform", "loadImbalancePercentage": 10,
      "emailNotificationList": ["ops@shop.example"]})"));
  EXPECT_THAT(State(kShop), HasMembers(R"({"id": "shop.example", "round_robin_prefix": "rr", "ping_interval": 60,
      "wait_on_complete": true})"));

  // Clearing the penalty and the list sends neither; the load imbalance stays as the platform has it, so the plan
  // shows it again.
  const std::string cleared = Domain(R"(default_timeout_penalty = 0
      cname_coalescing_enabled = true
      comment = "")");
  const std::string updated = ApplyOnly(cleared).Log;
  EXPECT_THAT(updated, AllOf(HasSubstr("Updating Domain BEFORE: "), HasSubstr("Updating Domain PROPOSED: "),
                             HasSubstr("Update status: "), Not(HasSubstr("c2VjcmV0a2V5"))));
  EXPECT_THAT(Plan(cleared), testing::ElementsAre(testing::Pair(kShop, "update")));
  EXPECT_THAT(shop.Settings, HasMembers(R"({"cnameCoalescingEnabled": true, "loadImbalancePercentage": 10})"));
  // All three were asserted present after the create, so their absence here is the work of the
  // update.
  for (const char* gone : {"defaultTimeoutPenalty", "emailNotificationList", "modificationComments"}) {
    EXPECT_FALSE(shop.Settings.contains(gone)) << gone;
  }

  // The load imbalance is written out this time to match the 10 that the platform kept. Otherwise
  // it would also account for the update planned at the end, and the contract and the group would
  // not be tested alone.
  const std::string imported = Domain(R"(default_timeout_penalty = 0
      cname_coalescing_enabled = true
      load_imbalance_percentage = 10
      comment = "")");
  // This drops the domain from the state only. It stays on the platform, which is what gives the
  // import something to find.
  terraform.Run({"state", "rm", kShop});
  // The platform does not say where a domain was made, so the next plan adds the contract and the group.
  ImportOnly(imported, kShop, "shop.example");
  EXPECT_THAT(State(kShop), HasMembers(R"({"name": "shop.example", "type": "weighted", "wait_on_complete": true,
      "contract": null, "group": null, "load_imbalance_percentage": 10, "cname_coalescing_enabled": true})"));
  EXPECT_THAT(Plan(imported), testing::ElementsAre(testing::Pair(kShop, "update")));

  Destroy();
  EXPECT_THAT(loadsteer.Domains, IsEmpty());
}

TEST_F(LoadsteerDomain, NoLogShowsTheSecretsOfItsPropertiesTests) {
  // The domain is put straight on the platform, secrets included. The domain resource declares no
  // properties, so these values can reach a log only through the bodies that the platform returns.
  loadsteer.AddDomain("shop.example").Properties["www"] = json::parse(R"({"name": "www", "type": "weighted",
      "livenessTests": [{"name": "health", "testObjectProtocol": "HTTPS", "testObject": "/health",
                         "testObjectPassword": "s3cret", "sslClientPrivateKey": "a-private-key"}]})");
  terraform.Env["TF_LOG"] = "debug";
  terraform.Configure(Domain());
  const Outcome imported = terraform.Import(kShop, "shop.example");
  ASSERT_TRUE(imported.Succeeded()) << imported;
  // The new comment gives the apply something to update, so the BEFORE and PROPOSED bodies are
  // logged as well as the read.
  const std::string updated = ApplyOnly(Domain(R"(comment = "changed")")).Log;
  for (const std::string& log : {imported.Log, updated}) {
    // The masked password proves that the liveness test was logged at all. The two negative checks
    // alone would also pass on an empty log.
    EXPECT_THAT(log, AllOf(HasSubstr(R"("testObjectPassword":"[masked]")"), Not(HasSubstr("s3cret")),
                           Not(HasSubstr("a-private-key"))));
  }
  EXPECT_THAT(updated, AllOf(HasSubstr("READ {"), HasSubstr("Updating Domain BEFORE: {"),
                             HasSubstr("Updating Domain PROPOSED: {")));
}

TEST_F(LoadsteerDomain, BadInputIsRefusedBeforeAnyWrite) {
  EXPECT_THAT(PlanFails(Domain("", "cheap")), HasError("type must be basic, full, weighted, static, or failover-only"));
  // Written out by hand to leave out the contract. Unlike the bad type above, which the plan
  // already refuses, this one is reported by the create, still before anything is sent.
  EXPECT_THAT(ApplyFails(R"(resource "orbisk_loadsteer_domain" "shop" {
      name = "shop.example"
      type = "basic"
    })"),
              HasError("Domain Create failed", HasSubstr("contract not present in resource data: value not found")));
  EXPECT_THAT(sandbox.Writes(), IsEmpty());

  // A new name, empty or not, is warned of at its line and refused there, before the domain is read.
  Apply(Domain());
  const std::string kept =
      "Set `name` back to \"shop.example\", as the state holds it, to keep this domain. A domain of another name is "
      "another domain: declare it in a block of its own.";
  for (const std::string_view name : {"other.example", ""}) {
    SCOPED_TRACE(name);
    std::string renamed = Domain();
    // The first match is the value of `name`, as the block's label is only "shop". For the empty
    // name the line becomes `name     = ""`.
    renamed.replace(renamed.find("shop.example"), std::string_view("shop.example").size(), name);
    // The spacing must equal that of the builder's text, since the diagnostic is matched against
    // this source line.
    const std::string line = fmt::format("name     = \"{}\"", name);
    const Outcome planned = PlanOutcome(renamed);
    ASSERT_TRUE(planned.Succeeded()) << planned;
    EXPECT_THAT(planned.Diagnostics, testing::SizeIs(1)) << planned;
    EXPECT_THAT(planned.Diagnostics,
                HasWarningAt("The apply will refuse this change: once the domain is created, updating its name is not "
                             "allowed",
                             line));
    // Forgets the requests of the create and the plan, so the counts below cover the refused apply
    // alone.
    sandbox.ClearRequests();
    const Diagnostics refused = ApplyFails(renamed);
    EXPECT_THAT(refused, HasErrorAt("once the domain is created, updating its name is not allowed", line));
    EXPECT_THAT(refused, HasError("once the domain is created, updating its name is not allowed", kept));
    EXPECT_THAT(sandbox.Writes(), IsEmpty());
    EXPECT_THAT(sandbox.Requests("GET /config-loadsteer/**"), testing::SizeIs(1));  // The refresh's read alone.
    // Logged as the overlay of the configuration on the domain read would log it.
    terraform.Env["TF_LOG"] = "ERROR";
    terraform.Configure(renamed);
    EXPECT_THAT(terraform.Apply().Log, HasSubstr("Domain [shop.example] state and LOADSTEER names inconsistent!"));
    // The environment outlasts the loop's round, so the variable is removed before the next name
    // is tried.
    terraform.Env.erase("TF_LOG");
  }
}

TEST_F(LoadsteerDomain, ADeniedCreateLeavesNoStateAndAFailedWaitATaintedDomain) {
  // The percent sign is part of the check: the platform's text must reach the user unaltered.
  loadsteer.Denial = "Denied: quota at 100%";
  EXPECT_THAT(ApplyFails(Domain()), HasError("Denied: quota at 100%"));
  EXPECT_TRUE(State(kShop).is_null());

  loadsteer.Denial.clear();
  // Only the status read fails. The create itself goes through, so the domain exists when the wait
  // breaks off, and Terraform keeps it in the state marked for replacement.
  sandbox.Inject("GET /config-loadsteer/v1/domains/shop.example/status/current", Fault::Status(500, "lost"));
  EXPECT_THAT(ApplyFails(Domain()), HasError("Domain Create failed"));
  EXPECT_TRUE(Tainted(kShop));
}

}  // namespace
}  // namespace orbisk::test
