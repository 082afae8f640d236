/*
 * Runs Terraform against a sandbox of the DNS service and checks the zone resource through create,
 * update, import, read and destroy, with the errors on the way. A test builds a configuration with
 * Zone or Secondary, plans or applies it, and then looks at the writes that were sent, the zone as
 * the service holds it in dns.Zones, or Terraform's state under kZone. Changes made directly to
 * dns and faults put into the sandbox play the part of outside events, so their place between two
 * runs matters.
 */
#include <fmt/format.h>

#include "tests/support/product/fixture.h"
#include "tests/support/sandbox/dns/dns.h"

namespace orbisk::test {
namespace {

using testing::AllOf;
using testing::Each;
using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;
using testing::StartsWith;
using testing::UnorderedElementsAre;

constexpr char kZone[] = "orbisk_dns_zone.it";

// The text in more goes into the block as it is, so it can hold several settings parted by line
// breaks. No group is set here, which makes a create infer one unless more gives it. The doubled
// braces are fmt's way to write a single one.
std::string Zone(std::string_view type, std::string_view more = "") {
  return fmt::format(R"(
    resource "orbisk_dns_zone" "it" {{
      contract = "ctr_1-ABC"
      zone     = "example.com"
      type     = "{}"
      {}
    }})",
                     type, more);
}

std::string Secondary(std::string_view secret) {
  // The group is given, so gid=7 in the request comes from grp_7 with its prefix dropped, as
  // contractId=1-ABC comes from ctr_1-ABC.
  return Zone("secondary", fmt::format(R"(
    group   = "grp_7"
    masters = ["192.0.2.1", "192.0.2.2"]
    tsig_key {{
      name      = "transfer"
      algorithm = "hmac-sha256"
      secret    = "{}"
    }})",
                                       secret));
}

class DnsZone : public ProductTest {
 protected:
  std::vector<std::string> Writes() const {
    std::vector<std::string> writes;
    for (const Request& request : sandbox.Writes()) writes.push_back(request.Method + " " + request.Target);
    return writes;
  }

  Dns dns{sandbox};
};

TEST_F(DnsZone, APrimaryZoneIsCreatedActivatedChangedAndImported) {
  Apply(Zone("primary", R"(end_customer_id = "c-1")"));
  // A primary zone takes three writes in this order: the zone, a change list for it, and the
  // submission that goes with the zone's ACTIVE state below.
  EXPECT_THAT(Writes(), ElementsAre("POST /config-dns/v2/zones/?contractId=1-ABC&gid=42",
                                    "POST /config-dns/v2/changelists/?zone=example.com",
                                    "POST /config-dns/v2/changelists/example.com/submit"));
  EXPECT_THAT(State(kZone), HasMembers(R"({"id": "v2#example.com#example.com", "type": "PRIMARY", "group": null,
                                           "comment": "Managed by Terraform", "activation_state": "ACTIVE"})"));

  // The type differs from the first block only in case, and the same zone is updated. The setting
  // end_customer_id is left out, and the update must not leave c-1 behind.
  const std::string changed = Zone("PRIMARY", R"(comment = "signed"
                                                 sign_and_serve = true)");
  Apply(changed);
  EXPECT_THAT(dns.Zones["example.com"].Settings,
              HasMembers(R"({"comment": "signed", "signAndServe": true, "endCustomerId": ""})"));
  EXPECT_THAT(State(kZone), HasMembers(R"({"id": "v3#example.com#example.com", "version_id": "v3"})"));

  // The service now answers with the type in lower case, and the import must still store PRIMARY.
  // An imported id is joined with hyphens where a created one has #, so both forms occur in state.
  dns.Zones["example.com"].Settings["type"] = "primary";
  Import(changed, kZone, "example.com");
  EXPECT_THAT(State(kZone), HasMembers(R"({"id": "v3-example.com-example.com", "type": "PRIMARY"})"));
}

TEST_F(DnsZone, ASecondaryZoneCarriesItsKeyAndNoLogShowsTheSecret) {
  // Both logs are turned on so that the requests are written out; otherwise the search for the
  // secret below would prove little.
  terraform.Env["TF_LOG"] = "trace";
  terraform.Env["ORBISK_HTTP_TRACE_ENABLED"] = "true";
  std::string log = Apply(Secondary("c2VjcmV0MQ")).Log;
  log += Apply(Secondary("c2VjcmV0Mg")).Log;
  // The text c2VjcmV0 is the start of both secrets, so one search covers both runs. The two texts
  // that must be present show that the key was logged at all.
  EXPECT_THAT(log, AllOf(HasSubstr("Generated TsigKey"), HasSubstr("tsigKey"), Not(HasSubstr("c2VjcmV0"))));
  EXPECT_THAT(Writes(),
              ElementsAre("POST /config-dns/v2/zones/?contractId=1-ABC&gid=7", "PUT /config-dns/v2/zones/example.com"));
  // A reference into dns.Zones, so the check after the next Apply sees the zone's new settings.
  const json& settings = dns.Zones["example.com"].Settings;
  EXPECT_THAT(settings["masters"], UnorderedElementsAre("192.0.2.1", "192.0.2.2"));
  EXPECT_EQ(settings["tsigKey"]["secret"], "c2VjcmV0Mg");

  Apply(Zone("secondary", R"(masters = ["192.0.2.1"])"));
  EXPECT_THAT(settings, HasMembers(R"({"masters": ["192.0.2.1"], "tsigKey": null})"));
}

TEST_F(DnsZone, AnErrorThatEchoesTheKeyShowsNoSecret) {
  const std::string echoed = R"({"zone": "example.com", "tsigKey": {"name": "transfer", "secret": "c2VjcmV0MQ"}})";
  // A JSON error keeps its shape with the detail masked, while a body that is not JSON is replaced
  // whole by a note of its size. The 13 is the length of "no such key: " in front of the echoed
  // text.
  const std::pair<Fault, std::string> cases[] = {
      {Fault::Status(400, "invalid key: " + echoed), "Detail: [masked]"},
      {Fault::Answer({.Status = 400, .Body = "no such key: " + echoed, .ContentType = "text/plain"}),
       fmt::format("[{} bytes that are not JSON and may hold a secret]", 13 + echoed.size())},
  };
  for (const auto& [fault, masked] : cases) {
    sandbox.Inject("POST /config-dns/v2/zones/", Fault(fault));
    EXPECT_THAT(ApplyFails(Secondary("c2VjcmV0MQ")), AllOf(HasError(masked), Not(HasError("c2VjcmV0"))));
  }
}

TEST_F(DnsZone, AnAliasZonePointsAtItsTarget) {
  Apply(Zone("alias", R"(target = "example.org")"));
  EXPECT_EQ(dns.Zones["example.com"].Settings["target"], "example.org");
  // Unlike a primary zone, an alias zone gets no change list, so the create is the one write.
  EXPECT_THAT(Writes(), SizeIs(1));
}

TEST_F(DnsZone, SettingsThatDoNotFitTheTypeAreRefusedBeforeAnyRequest) {
  EXPECT_THAT(PlanFails(Zone("tertiary")), HasError("Type must be PRIMARY, SECONDARY, or ALIAS"));
  const std::pair<std::string, std::string> cases[] = {
      {Zone("secondary"), "masters list must be populated in  Secondary zone example.com configuration"},
      {Zone("primary", R"(masters = ["a"])"),
       "masters list can not be populated  in PRIMARY zone example.com configuration"},
      {Zone("alias"), "target must be populated in Alias zone example.com configuration"},
      {Zone("primary", R"(target = "a")"), "target can not be populated in PRIMARY zone"},
      {Zone("alias", "target = \"a\"\nsign_and_serve = true"), "sign_and_serve is not valid in ALIAS zone"},
  };
  for (const auto& [config, message] : cases) EXPECT_THAT(ApplyFails(config), HasError(message));
  EXPECT_THAT(sandbox.Requests(), IsEmpty());
}

// An empty contract or zone, which the create cannot make a zone of: told at plan at its line, and refused at apply at
// the same line before any request, saying what is wrong with the value written. One known only at apply is told then.
TEST_F(DnsZone, AnEmptyContractOrZoneIsWarnedOfAtItsLine) {
  const struct {
    std::string attribute, config, line;
  } cases[] = {
      {"zone", R"(
        resource "orbisk_dns_zone" "it" {
          contract = "ctr_1-ABC"
          zone     = ""
          type     = "primary"
        })",
       R"(zone     = "")"},
      {"contract", R"(
        resource "orbisk_dns_zone" "it" {
          contract = ""
          zone     = "example.com"
          type     = "primary"
        })",
       R"(contract = "")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.attribute);
    const Outcome planned = PlanOutcome(c.config);
    EXPECT_EQ(planned.Planned, (Actions{{kZone, "create"}}));
    EXPECT_THAT(planned.Diagnostics,
                AllOf(HasWarningAt(HasSubstr("The apply will refuse this value: " + c.attribute +
                                             ": it is an empty "
                                             "text here, and the apply takes only a value that is not empty"),
                                   c.line),
                      SizeIs(1)));
    const Diagnostics refused = ApplyFails(c.config);
    EXPECT_THAT(refused, HasErrorAt(testing::Eq("value not found: " + c.attribute), c.line));
    EXPECT_THAT(refused, HasError("value not found: " + c.attribute,
                                  "`" + c.attribute +
                                      "` is an empty text here, and the apply takes only a value that is not empty. "
                                      "It stopped there, changing nothing."));
  }
  EXPECT_THAT(sandbox.Requests(), IsEmpty());
  // The output of terraform_data is unknown until that resource is created, so the plan cannot
  // tell whether the zone is empty and must stay silent.
  const std::string later = R"(
    resource "terraform_data" "zone" {
      input = "example.com"
    }
    resource "orbisk_dns_zone" "it" {
      contract = "ctr_1-ABC"
      zone     = terraform_data.zone.output
      type     = "primary"
    })";
  EXPECT_THAT(PlanOutcome(later).Diagnostics, IsEmpty());
}

// The client's check of an alias zone's algorithm, told at plan and refused at apply before any request: of a new zone,
// and of one that exists, whose destroy the warning does not stop. A zone of another type takes an algorithm, and one
// known only at apply is told then.
TEST_F(DnsZone, AnAliasZonesAlgorithmIsWarnedOfAtPlan) {
  const auto warned = HasWarning(
      "The apply will refuse this value: sign_and_serve_algorithm: SignAndServeAlgorithm is invalid for Alias zone "
      "type",
      "The apply checks this value before it sends any request, and stops there, changing nothing. The attribute's "
      "page says which values it takes.");
  for (const std::string type : {"ALIAS", "Alias"}) {
    const std::string config = Zone(type, "target = \"example.org\"\nsign_and_serve_algorithm = \"RSA_SHA256\"");
    const Outcome planned = PlanOutcome(config);
    EXPECT_THAT(planned.Diagnostics, AllOf(warned, SizeIs(1))) << type;
    // As the create's request would be refused, though it is checked before the look-ups.
    const Diagnostics refused = ApplyFails(config);
    EXPECT_THAT(refused, HasError("Zone create failure", "SignAndServeAlgorithm is invalid for Alias zone type"));
    EXPECT_THAT(refused, HasErrorAt(testing::Eq("Zone create failure"), R"(sign_and_serve_algorithm = "RSA_SHA256")"));
  }
  EXPECT_THAT(sandbox.Requests(), IsEmpty());
  EXPECT_THAT(PlanOutcome(Zone("primary", R"(sign_and_serve_algorithm = "RSA_SHA256")")).Diagnostics, IsEmpty());
  const std::string later = R"(
    resource "terraform_data" "algorithm" {
      input = "RSA_SHA256"
    })";
  EXPECT_THAT(PlanOutcome(later + Zone("alias",
                                       "target = \"example.org\"\n"
                                       "sign_and_serve_algorithm = terraform_data.algorithm.output"))
                  .Diagnostics,
              IsEmpty());

  Apply(Zone("alias", R"(target = "example.org")"));
  const json before = State(kZone);
  // Forgets the requests of the create, so the later check that nothing was written covers the
  // refused update alone.
  sandbox.ClearRequests();
  const std::string changed = Zone("alias", "target = \"example.org\"\nsign_and_serve_algorithm = \"RSA_SHA256\"");
  const Outcome planned = PlanOutcome(changed);
  EXPECT_EQ(planned.Planned, (Actions{{kZone, "update"}}));
  EXPECT_THAT(planned.Diagnostics, AllOf(warned, SizeIs(1)));
  EXPECT_THAT(ApplyFails(changed),
              HasError("Zone update failure", "SignAndServeAlgorithm is invalid for Alias zone type"));
  EXPECT_THAT(sandbox.Writes(), IsEmpty());
  EXPECT_EQ(State(kZone), before);
  // The destroy must succeed although the configuration was just refused. Without this variable it
  // would fail for another reason, as DestroyRefusesOrOnlyForgets shows.
  terraform.Env["DNS_ZONE_SKIP_DELETE"] = "";
  ASSERT_TRUE(Destroy().Succeeded());
  EXPECT_EQ(State(kZone), nullptr);
}

TEST_F(DnsZone, TheGroupIsInferredOnlyWhenThereIsExactlyOne) {
  dns.Groups = {};
  EXPECT_THAT(ApplyFails(Zone("primary")), HasError("no group found. Please provide the group."));
  dns.Groups = {1, 2};
  EXPECT_THAT(ApplyFails(Zone("primary")), HasError("group is a required field when there is more than one group"));
  EXPECT_THAT(Writes(), IsEmpty());
}

TEST_F(DnsZone, AHalfMadeZoneMustBeImportedWhichCompletesIt) {
  // The fault hits the second write, after the zone itself was made: the service has the zone
  // without its records, and Terraform has nothing in state. The next apply therefore meets a zone
  // it does not know.
  sandbox.Inject("POST /config-dns/v2/changelists/", Fault::Status(500, "busy"));
  EXPECT_THAT(ApplyFails(Zone("primary")), HasError("Zone create failure", HasSubstr("busy")));
  EXPECT_EQ(State(kZone), nullptr);
  EXPECT_THAT(ApplyFails(Zone("primary")),
              HasError("Zone exists. Please import.",
                       StartsWith("Zone create failure. Zone example.com exists. To manage it here, import it: "
                                  "`terraform import <its address> example.com`.")));

  Import(Zone("primary"), kZone, "example.com");  // As the detail says.
  // The import fills in what the failed create left out. The SOA names the first of the name
  // servers and a hostmaster under the zone, and starts at serial 1.
  EXPECT_THAT(dns.Rdata("example.com", "SOA"),
              ElementsAre("ns2.orbisk.test. hostmaster.example.com. 1 14400 7200 604800 1200"));
  EXPECT_THAT(dns.Rdata("example.com", "NS"), ElementsAre("ns2.orbisk.test.", "ns1.orbisk.test."));
}

// A zone made elsewhere is refused, and the words say what the import leaves for the next apply to write, and how to
// keep the zone as it is; each way works as they say.
TEST_F(DnsZone, AZoneMadeElsewhereIsImportedAsTheWordsSay) {
  for (const bool kept : {false, true}) {
    SCOPED_TRACE(kept ? "its comment kept" : "the block's comment written");
    dns.Zones.clear();
    terraform.Forget(kZone);
    Apply(Zone("primary", R"(comment = "theirs")"));
    // Dropping the zone from state but not from dns is what makes it look made elsewhere. The loop
    // starts by clearing both, so that the second pass can create the zone anew.
    terraform.Forget(kZone);
    EXPECT_THAT(ApplyFails(Zone("primary", R"(group = "grp_7")")),
                HasError("Zone exists. Please import.",
                         AllOf(HasSubstr("the plan after it adds `group` to the state and sets `comment` to this "
                                         "block's (\"Managed by Terraform\" where the block sets none), and the next "
                                         "apply writes that comment to the zone"),
                               HasSubstr("To keep the zone as it is, set `comment` in this block to the zone's own"))));
    const std::string config = Zone("primary", kept ? "group = \"grp_7\"\n comment = \"theirs\"" : "group = \"grp_7\"");
    ImportOnly(config, kZone, "example.com");
    // An update is planned in both passes: even with the comment kept, the import leaves the group
    // out of the state and the plan adds it.
    EXPECT_EQ(Plan(config), (Actions{{std::string(kZone), "update"}}));
    Apply(config);
    EXPECT_EQ(dns.Zones["example.com"].Settings["comment"], kept ? "theirs" : "Managed by Terraform");
  }
}

// The platform has the zone once its create is answered: the pauses and the change list that follow are let finish.
TEST_F(DnsZone, ACtrlCWhileTheZoneIsMadeLeavesItWholeInState) {
  // The delay holds the create's answer back for two seconds. The interrupt is sent once the
  // request has arrived, so it falls between the two; without the delay the create could be over
  // before it.
  sandbox.Inject("POST /config-dns/v2/zones/", Fault::Delay(std::chrono::seconds(2)));
  terraform.Configure(Zone("primary"));
  BackgroundRun run = terraform.StartApply();
  sandbox.AwaitRequests("POST /config-dns/v2/zones/");
  run.Interrupt();
  EXPECT_THAT(run.Wait().Diagnostics, Each(Field(&Diagnostic::Summary, "execution halted")));  // Terraform's own.
  EXPECT_THAT(Writes(), SizeIs(3));
  EXPECT_THAT(State(kZone), HasMembers(R"({"id": "v2#example.com#example.com", "activation_state": "ACTIVE"})"));
  // A tainted zone would be planned for replacement, and a zone's destroy is refused by default.
  EXPECT_FALSE(Tainted(kZone));
  ExpectEmptyPlan(Zone("primary"));
}

TEST_F(DnsZone, AnUpdateKeepsSettingsOnWhichThePlanIsSilent) {
  ApplyOnly(Zone("primary"));
  // Changed behind Terraform's back. With -refresh=false the state stays unaware of it, so an
  // update that sent the state's value for this setting would wipe it out.
  dns.Zones["example.com"].Settings["endCustomerId"] = "set meanwhile";
  terraform.Configure(Zone("primary", R"(comment = "new")"));
  ASSERT_TRUE(terraform.Apply({"-refresh=false"}).Succeeded());
  EXPECT_THAT(dns.Zones["example.com"].Settings, HasMembers(R"({"comment": "new", "endCustomerId": "set meanwhile"})"));
}

TEST_F(DnsZone, AReadReportsWhatBecameOfTheZoneAndKeepsItInState) {
  ApplyOnly(Zone("primary"));
  dns.Zones["example.com"].Records.clear();
  // The import of a half-made zone shows that missing records can be filled in from the name
  // servers, so these are taken away as well. They are kept under the contract without its ctr_
  // prefix.
  dns.NameServers["1-ABC"].clear();
  EXPECT_THAT(PlanFails(Zone("primary")),
              HasError("Zone is in an indeterminate state",
                       "No authoritative nameservers exist for zone example.com contract ID"));
  dns.Zones["example.com"].Settings["type"] = "alias";
  EXPECT_THAT(PlanFails(Zone("primary")), HasError("zone type has changed from PRIMARY to alias"));
  dns.Zones.clear();
  EXPECT_THAT(ApplyFails(Zone("primary")), HasError("Title: Not Found"));
  // A zone that is gone is reported as an error and stays in state, so it is not silently created
  // again.
  EXPECT_NE(State(kZone), nullptr);
}

TEST_F(DnsZone, DestroyRefusesOrOnlyForgets) {
  ApplyOnly(Zone("primary"));
  EXPECT_THAT(DestroyFails(), HasError("DNS zone deletion is not supported via this sub provider",
                                       testing::HasSubstr("Set DNS_ZONE_SKIP_DELETE")));
  EXPECT_NE(State(kZone), nullptr);

  terraform.Env["DNS_ZONE_SKIP_DELETE"] = "";
  Destroy();
  EXPECT_EQ(State(kZone), nullptr);
  // Only the state lets go of the zone. The service keeps it, so a later create would be told that
  // it exists.
  EXPECT_TRUE(dns.Zones.contains("example.com"));
}

TEST_F(DnsZone, NoSecretInTheTrace) {
  terraform.Env["DNS_ZONE_SKIP_DELETE"] = "";
  ExpectNoSecretInTrace(Secondary("c2VjcmV0Mw"), {"c2VjcmV0Mw"});
}

}  // namespace
}  // namespace orbisk::test
