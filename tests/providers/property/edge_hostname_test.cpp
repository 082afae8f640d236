/*
 * Checks how an edge hostname's name is split into prefix, domain and network, and then how the
 * `orbisk_edge_hostname` resource creates, adopts, changes, imports and forgets one on a sandboxed
 * platform. The first test calls SplitEdgeName() directly; the others run Terraform on what Edge()
 * builds and compare requests, state and diagnostics. Values that the client would refuse at
 * creation are expected twice, as a warning at plan and as an error at apply with nothing sent.
 * TakeWrites() clears the whole request log, so a test reads bodies and queries before it calls
 * that.
 */
#include "base/text.h"
#include "providers/property/edgehostnames/edge_name.h"
#include "tests/providers/property/fixture.h"
#include "tests/support/scoped_env.h"

namespace orbisk::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

constexpr char kEdge[] = "orbisk_edge_hostname.it";
constexpr char kReadChange[] = "GET /hostctl/v1/change-requests/{id}";
// Ends in a newline so that WithProduct() can put another attribute on a line of its own.
constexpr char kProduct[] = "product_id = \"Sitecast\"\n";

// Passing `more` drops the product unless WithProduct() puts it back. An update does without one;
// a create does not.
std::string Edge(std::string_view name, std::string_view behavior = "IPV4", std::string_view more = kProduct) {
  return fmt::format(R"(
    resource "orbisk_edge_hostname" "it" {{
      edge_hostname = "{}"
      ip_behavior   = "{}"
      {} {}
    }})",
                     name, behavior, kScope, more);
}

std::string WithProduct(std::string_view more) { return kProduct + std::string(more); }

class EdgeHostname : public PropertyTest {
 protected:
  // The first creation still in the request log. TakeWrites() empties that log, so call this
  // before it.
  json CreationBody() const { return sandbox.Requests("POST /propctl/v1/edgehostnames").at(0).Json(); }

  delivery::EdgeHostnames& hostnames = platform.edge_hostnames;
};

TEST(EdgeName, TheDottedDomainAtTheEndChoosesTheNetwork) {
  const auto split = [](std::string_view name) {
    const auto [prefix, suffix, network] = property_provider::SplitEdgeName(name);
    return prefix + "|" + suffix + "|" + network;
  };
  // With no known domain at the end, the whole name is the prefix, in small letters, the standard
  // domain is added and the network stays empty.
  EXPECT_EQ(split("WWW.Example.com"), "www.example.com|edge.orbisk.example|");
  EXPECT_EQ(split("www.edge.orbisk.example"), "www|edge.orbisk.example|STANDARD_TLS");
  EXPECT_EQ(split("www.SECURE.orbisk.example"), "www|secure.orbisk.example|ENHANCED_TLS");
  EXPECT_EQ(split("www.shared.orbisk.example"), "www|shared.orbisk.example|SHARED_CERT");
  // The text ends in secure.orbisk.example but has no dot before it, so it does not count as that
  // domain.
  EXPECT_EQ(split("insecure.orbisk.example"), "insecure.orbisk.example|edge.orbisk.example|");
  // The domain occurs twice, and just the one at the end is cut off.
  EXPECT_EQ(split("a.edge.orbisk.example.b.edge.orbisk.example"),
            "a.edge.orbisk.example.b|edge.orbisk.example|STANDARD_TLS");

  const ScopedEnv nested{{"ORBISK_EDGE_DOMAIN_STANDARD_TLS", "orbisk.example"}};
  EXPECT_EQ(split("www.secure.orbisk.example"), "www|secure.orbisk.example|ENHANCED_TLS");
}

TEST_F(EdgeHostname, IsCreatedChangedImportedAndOnlyForgotten) {
  Apply(Edge("WWW.example.com", "ipv4"));
  // Compared whole, so that a member too many also fails: without a known domain in the name no
  // `secureNetwork` goes out.
  EXPECT_EQ(CreationBody(), json::parse(R"({"productId": "prd_Sitecast", "domainPrefix": "www.example.com",
                                            "domainSuffix": "edge.orbisk.example", "ipVersionBehavior": "IPV4"})"));
  EXPECT_THAT(State(kEdge), HasMembers(R"({"id": "ehn_1", "edge_hostname": "www.example.com.edge.orbisk.example",
      "ip_behavior": "IPV4", "contract_id": "ctr_1-ABC", "group_id": "grp_10", "product_id": "prd_Sitecast"})"));
  TakeWrites();

  const std::string emails = R"(status_update_email = ["a@example.com", "b@example.com"])";
  // The full name equals what the state made of the short one, and e-mail addresses alone change
  // nothing on the platform.
  ApplyOnly(Edge("www.example.com.edge.orbisk.example", "IPV4", emails));
  EXPECT_THAT(TakeWrites(), IsEmpty());

  Apply(Edge("www.example.com", "ipv6_compliance", emails));
  // Looked at through Writes(), which leaves the log as it is for the checks that follow.
  const Request patch = sandbox.Writes().at(0);
  EXPECT_EQ(patch.Query("comments"), "change /ipVersionBehavior to IPV6_IPV4_DUALSTACK");
  EXPECT_EQ(patch.Query("statusUpdateEmail"), "a@example.com,b@example.com");
  EXPECT_THAT(sandbox.Requests(kReadChange), SizeIs(3));
  // The platform's word for this behavior is IPV6_IPV4_DUALSTACK, while the state keeps the
  // configuration's, in capitals.
  EXPECT_EQ(State(kEdge)["ip_behavior"], "IPV6_COMPLIANCE");
  EXPECT_THAT(TakeWrites(),
              ElementsAre("PATCH /hostctl/v1/dns-zones/edge.orbisk.example/edge-hostnames/www.example.com"));

  Import(Edge("www.example.com", "IPV6_COMPLIANCE", ""), kEdge, "1,1-ABC,10");
  EXPECT_EQ(State(kEdge)["id"], "ehn_1");
  Destroy();
  EXPECT_THAT(TakeWrites(), IsEmpty());
}

TEST_F(EdgeHostname, EnhancedTlsNeedsACertificate) {
  const std::string name = "www.Secure.orbisk.example";
  EXPECT_THAT(ApplyFails(Edge(name)), HasError("a certificate enrollment ID is required for ENHANCED_TLS"));
  EXPECT_THAT(TakeWrites(), IsEmpty());

  const std::string config = Edge(name, "IPV4", WithProduct("certificate = 77"));
  Apply(config);
  EXPECT_THAT(CreationBody(), HasMembers(R"({"domainPrefix": "www", "domainSuffix": "secure.orbisk.example",
                                             "secureNetwork": "ENHANCED_TLS", "certEnrollmentId": 77, "slotNumber": 77})"));
  EXPECT_EQ(Plan(Edge(name, "IPV4", WithProduct("certificate = 78"))), (Actions{{kEdge, "replace"}}));
  EXPECT_EQ(Plan(Edge("www", "IPV4", WithProduct("certificate = 77"))), (Actions{{kEdge, "replace"}}));

  // An import does not learn the certificate, and the replacement that follows adopts the same edge hostname.
  TakeWrites();
  ImportOnly(config, kEdge, "ehn_1,1-ABC,10");
  EXPECT_EQ(Plan(config), (Actions{{kEdge, "replace"}}));
  Apply(config);
  EXPECT_THAT(State(kEdge), HasMembers(R"({"id": "ehn_1", "certificate": 77, "product_id": "prd_Sitecast"})"));
  EXPECT_THAT(TakeWrites(), IsEmpty());
}

TEST_F(EdgeHostname, OneOfTheSameNameIsAdoptedAsItIs) {
  hostnames.Add("www");
  // Same prefix as the one above but another domain, so adopting by prefix alone would pick ehn_1.
  hostnames.Add("www", "shared.orbisk.example").IPVersionBehavior = "IPV6_PERFORMANCE";
  const std::string config = Edge("WWW.SHARED.orbisk.example");
  ApplyOnly(config);
  // The state takes the behavior found and not the IPV4 configured. That leaves a difference,
  // which the second apply sends as a PATCH.
  EXPECT_THAT(State(kEdge), HasMembers(R"({"id": "ehn_2", "ip_behavior": "IPV6_PERFORMANCE"})"));
  EXPECT_THAT(TakeWrites(), IsEmpty());

  Apply(config);
  EXPECT_THAT(TakeWrites(), ElementsAre("PATCH /hostctl/v1/dns-zones/shared.orbisk.example/edge-hostnames/www"));
}

TEST_F(EdgeHostname, UseCasesCompareInAnyOrder) {
  const auto with = [](std::string_view options) {
    return Edge(
        "www", "IPV4",
        WithProduct(fmt::format(
            R"(use_cases = jsonencode([for o in {} : {{useCase = "Mode", type = "GLOBAL", option = o}}]))", options)));
  };
  Apply(with("[]"));
  Destroy();
  // The destroy left it on the platform, where the next create would adopt it instead of making
  // one with the new use cases.
  hostnames.All.clear();

  ApplyOnly(with(R"(["A", "A", "B"])"));
  EXPECT_THAT(State(kEdge)["use_cases"].get<std::string>(),
              testing::StartsWith("[\n  {\n    \"option\": \"A\",\n    \"type\": \"GLOBAL\",\n    \"useCase\""));
  // Order does not count but number does: A, A, B equals B, A, A, while A, B, B has one A too few
  // and plans a replacement.
  ExpectEmptyPlan(with(R"(["B", "A", "A"])"));
  EXPECT_EQ(Plan(with(R"(["A", "B", "B"])")), (Actions{{kEdge, "replace"}}));
}

// The create sends the IP behavior in capitals, so that the client takes it in any letter case, and refuses any other.
TEST_F(EdgeHostname, AnIPBehaviorThatTheClientRefusesIsWarnedOfAtPlan) {
  const std::string refused = Edge("www", "IPV5");
  const Outcome planned = PlanOutcome(refused);
  EXPECT_THAT(planned.Diagnostics, HasWarning("The apply will refuse this value: ip_behavior: must be a valid value"));
  EXPECT_THAT(planned.Diagnostics, SizeIs(1));
  EXPECT_THAT(ApplyFails(refused), HasError("IPVersionBehavior: must be a valid value"));
  EXPECT_THAT(TakeWrites(), IsEmpty());
  EXPECT_THAT(PlanOutcome(Edge("www", "ipv6_performance")).Diagnostics, IsEmpty());
}

TEST_F(EdgeHostname, UseCasesThatTheClientRefusesAreWarnedOfAtPlan) {
  const auto with = [](std::string_view use_cases) {
    return Edge("www", "IPV4", WithProduct(fmt::format("use_cases = jsonencode({})", use_cases)));
  };
  // `warnings` has one entry for each refused member, and `refusal` is the client's own text. The
  // first entry must be the member that the apply names, as front() is looked up in its error.
  const struct {
    std::string use_cases;
    std::vector<std::string> warnings;
    std::string refusal;
  } cases[] = {
      {R"([{useCase = "Download_Mode", option = "BACKGROUND", type = "REGIONAL"}])",
       {"[0].type: must be a valid value: `GLOBAL`"},
       "Type: must be a valid value"},
      {R"([{useCase = "Download_Mode", option = "BACKGROUND", type = "GLOBAL"}, {useCase = "", option = "", type = ""}])",
       {"[1].option: cannot be blank", "[1].type: cannot be blank", "[1].useCase: cannot be blank"},
       "UseCase: cannot be blank"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.use_cases);
    const Outcome planned = PlanOutcome(with(c.use_cases));
    for (const std::string& warning : c.warnings) {
      EXPECT_THAT(planned.Diagnostics, HasWarning("The apply will refuse this value: use_cases: " + warning));
    }
    EXPECT_THAT(planned.Diagnostics, SizeIs(c.warnings.size()));
    // At the attribute's line, naming the first member refused as the plan does.
    const Diagnostics refused = ApplyFails(with(c.use_cases));
    EXPECT_THAT(refused, HasErrorAt(HasSubstr(c.refusal), "use_cases = jsonencode("));
    EXPECT_THAT(refused, HasError("use_cases: " + c.warnings.front()));
  }
  EXPECT_THAT(TakeWrites(), IsEmpty());

  // A replacement under another name makes a new one; under the same name it adopts the one that it forgot, and sends
  // nothing. Either checks what it would send first.
  const auto named = [](std::string_view name, std::string_view type) {
    return Edge(
        name, "IPV4",
        WithProduct(fmt::format(
            R"(use_cases = jsonencode([{{useCase = "Download_Mode", option = "BACKGROUND", type = "{}"}}]))", type)));
  };
  Apply(named("www", "GLOBAL"));
  TakeWrites();
  EXPECT_THAT(PlanOutcome(named("www2", "global")).Diagnostics,
              HasWarning("The apply will refuse this value: use_cases: [0].type: must be a valid value"));
  // Unlike the IP behavior, the type is not put in capitals first, so `global` is refused.
  EXPECT_THAT(ApplyFails(named("www2", "global")), HasError("Type: must be a valid value"));
  EXPECT_THAT(TakeWrites(), IsEmpty());
  EXPECT_EQ(State("orbisk_edge_hostname.it"), nullptr);  // The replacement forgot the one that it replaced.
  Apply(named("www", "GLOBAL"));
  TakeWrites();
  EXPECT_THAT(PlanOutcome(named("www", "global")).Diagnostics,
              HasWarning("The apply will refuse this value: use_cases: [0].type: must be a valid value"));
  EXPECT_THAT(ApplyFails(named("www", "global")), HasError("Type: must be a valid value"));
  EXPECT_THAT(TakeWrites(), IsEmpty());
  Destroy();

  // The output of `terraform_data` is unknown until the apply, so the plan cannot check the type
  // and stays silent.
  const std::string later = R"(
    resource "terraform_data" "type" {
      input = "REGIONAL"
    })";
  EXPECT_THAT(
      PlanOutcome(later + with(R"([{useCase = "Mode", option = "A", type = terraform_data.type.output}])")).Diagnostics,
      IsEmpty());
  // Use cases known at plan are checked though the name is not.
  const std::string unnamed = ReplaceAll(later, "REGIONAL", "www") +
                              ReplaceAll(with(R"([{useCase = "Mode", option = "A", type = "REGIONAL"}])"), R"("www")",
                                         "terraform_data.type.output");
  // The replacements above swapped the roles: the input of `terraform_data` became www and the
  // name refers to its output, which leaves REGIONAL known and the name unknown.
  EXPECT_THAT(PlanOutcome(unnamed).Diagnostics,
              ElementsAre(testing::Field(&Diagnostic::Summary,
                                         "The apply will refuse this value: use_cases: [0].type: must be a valid "
                                         "value: `GLOBAL`")));
}

// An update reads the edge hostname where the contract and the group say: one written empty, or as its prefix alone, is
// warned of at its line and refused there, before anything is read.
TEST_F(EdgeHostname, AnUpdateToAnEmptyContractOrGroupIsWarnedOfAndRefusedAtItsLine) {
  Apply(Edge("www"));
  TakeWrites();
  const json before = State(kEdge);
  for (const auto& [from, to, line] : {std::tuple{R"("1-ABC")", R"("ctr_")", R"(contract_id = "ctr_")"},
                                       std::tuple{R"("10")", R"("")", R"(group_id    = "")"}}) {
    SCOPED_TRACE(to);
    // `from` has to match the text of kScope, and `line` its spacing too: a miss would leave the
    // configuration unchanged.
    const std::string changed = ReplaceAll(Edge("www"), from, to);
    const Outcome planned = PlanOutcome(changed);
    EXPECT_THAT(planned.Diagnostics,
                ElementsAre(AllOf(testing::Field(&Diagnostic::Code, HasSubstr(line)),
                                  testing::Field(&Diagnostic::Summary,
                                                 HasSubstr("the apply takes only a value that is not empty")))));
    EXPECT_THAT(ApplyFails(changed), HasErrorAt(HasSubstr("value not found: "), line));
    EXPECT_THAT(TakeWrites(), IsEmpty());
    EXPECT_EQ(State(kEdge), before);
  }
}

TEST_F(EdgeHostname, AChangeThatIsRefusedFailsOrTakesTooLongIsNotStored) {
  ApplyOnly(Edge("www"));
  // On an update the platform refuses the value, with an API error; on a create the client did,
  // before sending.
  EXPECT_THAT(ApplyFails(Edge("www", "IPV5")), HasError("update edge hostname: API error"));
  EXPECT_EQ(State(kEdge)["ip_behavior"], "IPV4");

  hostnames.ChangeOutcome = "FAILED";
  EXPECT_THAT(ApplyFails(Edge("www", "IPV6_PERFORMANCE")), HasError("unexpected change status: FAILED"));
  EXPECT_EQ(State(kEdge)["ip_behavior"], "IPV4");

  // Far more than the time-out allows: 29 seconds leave time for three reads of the change,
  // counted from the cleared log.
  hostnames.PendingReads = 1000;
  sandbox.ClearRequests();
  EXPECT_THAT(ApplyFails(Edge("www", "IPV6_PERFORMANCE", R"(timeouts { default = "29s" })")),
              HasError("context deadline exceeded"));
  EXPECT_THAT(sandbox.Requests(kReadChange), SizeIs(3));
  EXPECT_EQ(State(kEdge)["ip_behavior"], "IPV4");
}

TEST_F(EdgeHostname, FailuresAreToldAndLoseNothing) {
  EXPECT_THAT(ApplyFails(Edge("www", "IPV4", "")), HasError("`product_id` must be specified for creation"));
  EXPECT_THAT(ApplyFails(Edge("www", "IPV4", WithProduct(R"(use_cases = "{}")"))),
              HasError("error while un-marshaling use cases JSON: "));
  EXPECT_THAT(ImportFails(Edge("www"), kEdge, "ehn_1,1-ABC"),
              HasError("comma-separated list of EdgehostNameID, contractID and groupID has to be supplied in import"));
  EXPECT_THAT(TakeWrites(), IsEmpty());

  // The first listing, the search for the name, passes. The second comes after the creation, so
  // the failure leaves a tainted resource behind.
  sandbox.Inject("GET /propctl/v1/edgehostnames", Fault::Html(500).Skip(1));
  EXPECT_THAT(ApplyFails(Edge("www")), HasError("Failed to unmarshal error body. PROPCTL API failed."));
  EXPECT_TRUE(Tainted(kEdge));

  hostnames.All.clear();
  // Gone from the platform is an error here, and the state keeps the ID.
  EXPECT_THAT(ApplyFails(Edge("www")), HasError("unable to find edge hostname: www.edge.orbisk.example"));
  EXPECT_EQ(State(kEdge)["id"], "ehn_1");
}

}  // namespace
}  // namespace orbisk::test
