// The life of a load-balancer configuration: its first version, changes in place and in new versions, what is refused
// before any request, its import, and a destroy that only forgets it.
#include <fmt/format.h>

#include "base/text.h"
#include "tests/support/product/fixture.h"
#include "tests/support/sandbox/flexrules/load_balancers.h"

namespace orbisk::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

constexpr char kJovarin[] = "orbisk_flexrules_jovarin.it";

// The fields are text that goes into the configuration, so a test can put in an expression or a
// malformed value. Their defaults make a valid configuration. Designated initializers must name
// them in this order.
struct Settings {
  // The percentages are written unquoted, so they can be numbers or references such as
  // `terraform_data.share.output`. The defaults add up to 100, as the plan demands of known
  // values; change one and the other must follow.
  std::string first = "50";
  std::string second = "50";
  std::string continent = "EU";
  std::string country = "de";
  std::string origin_id = "lb_one";
  std::string origin_description = "the balancer";
  // This is pasted in as whole lines, so one value can set several attributes: "port = 443\n
  // interval = 5" sets both. The protocol and the path stay as the template has them.
  std::string liveness = "port = 443";
  std::string more = R"(description = "first")";
};

// The arguments fill the braces by position, not by name, so their order at the end must follow
// the template. `first` goes to dc_a, the one with a hostname and liveness hosts, and `second` to
// dc_b, the one with a state.
std::string JovarinConfig(const Settings& it = {}) {
  return fmt::format(R"(
    resource "orbisk_flexrules_jovarin" "it" {{
      origin_id          = "{}"
      origin_description = "{}"
      balancing_type     = "WEIGHTED"
      data_centers {{
        latitude       = 50.1
        longitude      = 8.6
        continent      = "{}"
        country        = "{}"
        city           = "Frankfurt"
        origin_id      = "dc_a"
        hostname       = "a.example.com"
        percent        = {}
        liveness_hosts = ["a1.example.com"]
      }}
      data_centers {{
        latitude          = 40.7
        longitude         = -74
        continent         = "NA"
        country           = "US"
        state_or_province = "NY"
        origin_id         = "dc_b"
        percent           = {}
      }}
      liveness_settings {{
        {}
        protocol = "HTTPS"
        path     = "/health"
      }}
      {}
    }})",
                     it.origin_id, it.origin_description, it.continent, it.country, it.first, it.second, it.liveness,
                     it.more);
}

// No origin is seeded here: the applies create lb_one, so the tests see the resource's whole life
// from an empty platform.
class FlexrulesJovarin : public ProductTest {
 protected:
  // Each write is reduced to its method and path, in the order sent, so that ElementsAre can check
  // the number and the order of the writes at once. The bodies are checked apart, where they
  // matter.
  std::vector<std::string> Writes() const {
    std::vector<std::string> writes;
    for (const Request& request : sandbox.Writes()) writes.push_back(request.Method + " " + request.Path());
    return writes;
  }

  FlexrulesLoadBalancers balancers{sandbox};
};

TEST_F(FlexrulesJovarin, ChangesGoIntoTheVersionUntilItHasBeenActive) {
  Apply(JovarinConfig());  // 50 and 50 percent: the next plan is empty.
  // The origin comes first because the version is created under its path.
  EXPECT_THAT(Writes(),
              ElementsAre("POST /flexrules/api/v2/origins", "POST /flexrules/api/v2/origins/lb_one/versions"));
  EXPECT_EQ(sandbox.Requests("POST /flexrules/api/v2/origins")[0].Json(),
            json::parse(R"({"originId": "lb_one", "description": "the balancer"})"));
  const json sent = sandbox.Requests("POST /flexrules/api/v2/origins/lb_one/versions")[0].Json();
  // These are values that the platform gives or the path already carries, so the body must not
  // hold them.
  EXPECT_FALSE(sent.contains("version") || sent.contains("originID") || sent.contains("warnings"));
  // Intervals and time-outs of 0 are left to the platform; the country goes as it was written.
  EXPECT_EQ(sent["livenessSettings"], json::parse(R"({"port": 443, "protocol": "HTTPS", "path": "/health"})"));
  EXPECT_THAT(sent["dataCenters"], testing::Contains(HasMembers(R"({"country": "de", "originId": "dc_a"})")));
  EXPECT_THAT(sent["dataCenters"], testing::Contains(HasMembers(R"({"stateOrProvince": "NY"})")));
  // Without warnings the state holds an empty string, not null.
  EXPECT_THAT(State(kJovarin), HasMembers(R"({"id": "lb_one", "version": 1, "warnings": "", "description": "first"})"));

  sandbox.ClearRequests();
  // 60 and 40 still make 100. Version 1 has not been active on any network, so it is overwritten
  // and the number stays.
  Apply(JovarinConfig({.first = "60", .second = "40"}));
  EXPECT_THAT(Writes(), ElementsAre("PUT /flexrules/api/v2/origins/lb_one/versions/1"));
  EXPECT_EQ(State(kJovarin)["version"], 1);

  // Active on either network, the version cannot change: the change makes a second one.
  balancers.AddActivation(balancers.Origins.at("lb_one"), "STAGING", 1, "active");
  // Clearing comes after the activation was added, so that the list below holds the next apply's
  // writes alone.
  sandbox.ClearRequests();
  Apply(JovarinConfig({.first = "70", .second = "30"}));
  EXPECT_THAT(Writes(), ElementsAre("POST /flexrules/api/v2/origins/lb_one/versions"));
  EXPECT_EQ(State(kJovarin)["version"], 2);

  // The origin's description is no part of a version.
  sandbox.ClearRequests();
  // The percentages repeat those of the last apply. With the defaults, 50 and 50, the version
  // would change as well and a second write would appear.
  Apply(JovarinConfig({.first = "70", .second = "30", .origin_description = "renamed"}));
  EXPECT_THAT(Writes(), ElementsAre("PUT /flexrules/api/v2/origins/lb_one"));
  EXPECT_EQ(sandbox.Requests("PUT /flexrules/api/v2/origins/lb_one")[0].Json(),
            json::parse(R"({"description": "renamed"})"));
  EXPECT_THAT(State(kJovarin), HasMembers(R"({"version": 2, "origin_description": "renamed"})"));
  // An emptied description is left out.
  sandbox.ClearRequests();
  Apply(JovarinConfig({.first = "70", .second = "30", .origin_description = ""}));
  // The request is still sent, with an empty object as its body, and the state keeps the empty
  // string.
  EXPECT_EQ(sandbox.Requests("PUT /flexrules/api/v2/origins/lb_one")[0].Json(), json::object());
  EXPECT_EQ(State(kJovarin)["origin_description"], "");

  sandbox.ClearRequests();
  Destroy();
  EXPECT_THAT(sandbox.Writes(), IsEmpty());
  // Both versions outlive the destroy: the one that was activated and the one made after it.
  EXPECT_EQ(balancers.Origins.at("lb_one").Versions.size(), 2);
}

TEST_F(FlexrulesJovarin, ReadsWarningsAndKeepsLivenessSettingsTheVersionLacks) {
  Apply(JovarinConfig());
  FlexrulesLoadBalancers::Origin& origin = balancers.Origins.at("lb_one");
  origin.Warnings = json::parse(R"([{"detail": "d < e", "title": "t", "type": "w"}])");
  // The version on the platform loses its liveness settings, while the state still has them from
  // the apply.
  origin.Versions.at(1).erase("livenessSettings");
  // A refresh-only apply reads the platform into the state without carrying out the configuration,
  // so what follows is the work of the read alone.
  terraform.Apply({"-refresh-only"});
  EXPECT_EQ(State(kJovarin)["warnings"],
            "[\n  {\n    \"detail\": \"d \\u003c e\",\n    \"title\": \"t\",\n    \"type\": \"w\"\n  }\n]");
  // The read leaves the block of the earlier state in place when the version has none.
  EXPECT_THAT(State(kJovarin)["liveness_settings"], testing::SizeIs(1));
}

TEST_F(FlexrulesJovarin, ImportTakesTheHighestVersion) {
  Apply(JovarinConfig());
  FlexrulesLoadBalancers::Origin& origin = balancers.Origins.at("lb_one");
  // Version 3 is added before 2, so an import that took the one added last would give 2.
  for (const int number : {3, 2}) {
    origin.Versions[number] = origin.Versions.at(1);
    // The copy still says version 1 in its record, so the number must be set to match its key.
    origin.Versions[number]["version"] = number;
  }
  Import(JovarinConfig(), kJovarin, "lb_one");
  EXPECT_EQ(State(kJovarin)["version"], 3);

  // This origin exists but has no version, which leaves the import nothing to choose from.
  balancers.Origins["lb_bare"] = {.ID = "lb_bare"};
  // The first resource is still in the state, so its block is kept beside the one that the import
  // aims at.
  const std::string both = JovarinConfig() + R"(
    resource "orbisk_flexrules_jovarin" "other" {
      origin_id = "lb_bare"
      data_centers {
        latitude  = 1
        longitude = 1
        continent = "EU"
        country   = "FR"
        origin_id = "dc_c"
        percent   = 100
      }
    })";
  EXPECT_THAT(ImportFails(both, "orbisk_flexrules_jovarin.other", "lb_bare"),
              HasError("no load balancer version found for origin_id: lb_bare"));
}

// The importer's lines carry its own name, and its requests none of the product's; the read's carry the read's.
TEST_F(FlexrulesJovarin, TheImporterLogsUnderItsOwnName) {
  Apply(JovarinConfig());
  terraform.Configure(JovarinConfig());
  // The apply puts the load balancer on the platform. Forgetting it takes it out of the state
  // alone, so that it can be imported under the same address.
  terraform.Forget(kJovarin);
  // The lines looked for below are taken from the debug log, so the level must be set before the
  // import runs.
  terraform.Env["TF_LOG"] = "debug";
  const std::string log = terraform.Import(kJovarin, "lb_one").Log;
  const size_t imported = log.find(" Importing load balancer configuration");
  ASSERT_NE(imported, std::string::npos);
  // Gives the rest of the first log line that has `text` at or after `from`, starting at the text
  // itself, or an empty string when there is none. Searching from `imported` keeps earlier lines
  // out.
  const auto line = [&](std::string_view text, size_t from) {
    const size_t at = log.find(text, from);
    return at == std::string::npos ? std::string() : log.substr(at, log.find('\n', at) - at);
  };
  EXPECT_THAT(line("Importing load balancer configuration", imported), HasSubstr("Flexrules=resourceJVNImport"));
  // The check for an empty line is needed: a missing line has no "Flexrules=" in it either and
  // would pass unnoticed.
  EXPECT_THAT(line(" GetOrigin", imported), AllOf(Not(IsEmpty()), Not(HasSubstr("Flexrules="))));
  EXPECT_THAT(line(" ListLoadBalancerVersions", imported), AllOf(Not(IsEmpty()), Not(HasSubstr("Flexrules="))));
  // The import is followed by a read, which logs under a name of its own.
  EXPECT_THAT(line("Reading load balancer configuration", imported),
              HasSubstr("Flexrules=resourceLoadBalancerConfigurationRead"));
}

// Percentages that do not add up to 100 stop the plan, and with it every destroy that plans the block: of a new load
// balancer, whose words name the destroy of the rest, and of one that exists, whose words name the destroy of it alone,
// which forgets it as they say.
TEST_F(FlexrulesJovarin, PercentagesThatDoNotAddUpNameTheWayPastThem) {
  // 50 from the default and 49.9 make the 99.9 that the refusal quotes.
  const std::string refused = JovarinConfig({.second = "49.9"});
  constexpr char kRefusal[] = "the total data center percentage must be 100%: total=99.9%";
  constexpr char kFix[] = "Set the data centers' `percent` so that they add up to 100";
  // Nothing has been applied yet, so this is the advice for a new load balancer: correct the sum
  // or remove the block.
  EXPECT_THAT(PlanFails(refused),
              HasError(HasSubstr(kRefusal), AllOf(testing::StartsWith(std::string(kFix) + ", or remove its block."),
                                                  HasSubstr("`terraform destroy -refresh=false`"))));
  // Now the load balancer exists, and the same refusal must come with the other advice. Without
  // this apply the plan below would again be that of a new one.
  Apply(JovarinConfig());
  const testing::Matcher<const std::string&> way_out =
      AllOf(testing::StartsWith(std::string(kFix) + " to keep this load balancer. A replacement does not get past it."),
            HasSubstr("`terraform destroy -target=<its address> -refresh=false` destroys the load balancer"),
            HasSubstr("its destroy leaves the load balancer on the platform as it is"));
  EXPECT_THAT(PlanFails(refused), HasError(HasSubstr(kRefusal), way_out));
  terraform.Configure(refused);
  // A plain destroy plans the block too and so meets the same refusal.
  EXPECT_THAT(terraform.Destroy().Diagnostics, HasError(HasSubstr(kRefusal), way_out));
  // This follows the advice word for word, with the refused configuration still in place, to show
  // that the way out works.
  ASSERT_TRUE(terraform.Apply({"-destroy", "-target=" + std::string(kJovarin), "-refresh=false"}).Succeeded());
  EXPECT_EQ(State(kJovarin), nullptr);
  // The state has forgotten the load balancer, but the platform still has it.
  EXPECT_THAT(balancers.Origins, Not(IsEmpty()));
}

TEST_F(FlexrulesJovarin, PlansAreRefusedBeforeAnyRequest) {
  const struct {
    std::string config;
    std::string refusal;
  } cases[] = {
      {JovarinConfig({.second = "49.9"}),
       "1 error occurred:\n\t* the total data center percentage must be 100%: total=99.9%\n\n"},
      {JovarinConfig({.country = "usa"}), "must be a valid two-letter country code"},
      {JovarinConfig({.continent = "eu"}), "expected continent to be one of [AF AS EU NA OC OT SA], got eu"},
      // The client's own checks of the version, which come before the origin is made.
      {JovarinConfig({.liveness = "port = 443\n interval = 5"}), "Interval: must be no less than 10"},
      {JovarinConfig({.country = ""}), "Country: cannot be blank"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refusal);
    // The last two cases break rules of the client, which stop the apply and not the plan. The
    // start of the expected text tells them apart, so a new case of that kind must be added here
    // or it will be run as a plan that should fail.
    const bool at_apply = c.refusal.starts_with("Interval") || c.refusal.starts_with("Country");
    EXPECT_THAT(at_apply ? ApplyFails(c.config) : PlanFails(c.config), HasError(c.refusal));
  }
  // Checked once after the loop, since no case may have sent anything, not even a read.
  EXPECT_THAT(sandbox.Requests(), IsEmpty());
  EXPECT_THAT(balancers.Origins, IsEmpty());
}

// The client's checks, told at plan by the attribute as the configuration writes it, and refused at apply before any
// request. A value known only at apply postpones its block's, and a value that they take is told nothing.
TEST_F(FlexrulesJovarin, ValuesThatTheClientRefusesAreWarnedOfAtPlan) {
  const struct {
    // `warning` names the attribute by its path in the configuration, as in
    // liveness_settings.port, and `refusal` uses the client's own name for the same field, Port.
    std::string config;
    std::string warning;
    std::string refusal;
    // The default suits a case with one refused value. The TCP case sets 2, because changing the
    // protocol alone makes two diagnostics.
    size_t warnings = 1;  // Of the value, each once.
  } cases[] = {
      {JovarinConfig({.liveness = "port = 70000"}), "liveness_settings.port: must be no greater than 65535",
       "Port: must be no greater than 65535"},
      {JovarinConfig({.liveness = "port = 443\n interval = 5"}), "liveness_settings.interval: must be no less than 10",
       "Interval: must be no less than 10"},
      {JovarinConfig({.country = ""}), R"(data_centers[city = "Frankfurt"].country: cannot be blank)",
       "Country: cannot be blank"},
      {JovarinConfig({.origin_description = std::string(256, 'd')}),
       "origin_description: the length must be no more than 255", "the length must be no more than 255"},
      // The origin takes 63 bytes, and its version's request only 62.
      {JovarinConfig({.origin_id = std::string(63, 'o')}), "origin_id: the length must be between 2 and 62",
       "OriginID: the length must be between 2 and 62"},
      // Which both refuse: the version's request, checked first, tells it.
      {JovarinConfig({.origin_id = "c"}), "origin_id: the length must be between 2 and 62",
       "OriginID: the length must be between 2 and 62"},
      {ReplaceAll(JovarinConfig(), R"("HTTPS")", R"("TCP")"), "liveness_settings.request_string: cannot be blank",
       "RequestString: cannot be blank", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.warning);
    const Outcome planned = PlanOutcome(c.config);
    EXPECT_THAT(planned.Diagnostics, HasWarning("The apply will refuse this value: " + c.warning));
    // The count catches a finding that is told twice, and findings about values that are fine.
    EXPECT_THAT(planned.Diagnostics, SizeIs(c.warnings));
    // The warning does not stop the plan; the same configuration must then fail at apply.
    EXPECT_THAT(ApplyFails(c.config), HasError(c.refusal));
  }
  // Not even the look-up of the origins that a data center's liveness hosts need.
  EXPECT_THAT(sandbox.Requests(), IsEmpty());

  // 70000 is above the 65535 allowed for a port, but the output of `terraform_data` is unknown
  // until the apply, so the plan has nothing to judge yet.
  const std::string later = R"(
    resource "terraform_data" "port" {
      input = 70000
    }
    )";
  const Outcome postponed = PlanOutcome(later + JovarinConfig({.liveness = "port = terraform_data.port.output"}));
  EXPECT_THAT(postponed.Diagnostics, IsEmpty());
  // The default configuration must bring no diagnostics at all, or the counts above would mean
  // little.
  EXPECT_THAT(PlanOutcome(JovarinConfig()).Diagnostics, IsEmpty());
}

// The update of the origin's description is refused at its line, by its attribute, before the look-up of the origins.
TEST_F(FlexrulesJovarin, ARefusedDescriptionOfTheOriginIsNamedAtItsLineByTheUpdate) {
  Apply(JovarinConfig());
  // One byte over the limit of 255.
  const std::string config = JovarinConfig({.origin_description = std::string(256, 'd')});
  const std::string finding = "origin_description: the length must be no more than 255";
  EXPECT_THAT(PlanOutcome(config).Diagnostics,
              HasWarningAt("The apply will refuse this value: " + finding, "origin_description = "));
  // The first apply may itself have looked up the origins, so its requests must go before the loop
  // below can say anything about the second.
  sandbox.ClearRequests();
  const Diagnostics refused = ApplyFails(config);
  EXPECT_THAT(refused, HasErrorAt(HasSubstr("the length must be no more than 255"), "origin_description = "));
  // The diagnostics can hold the plan's warning as well as the error, so the error is picked by
  // its severity. The assertion after it guards the dereference.
  const auto error = std::ranges::find(refused, "error", &Diagnostic::Severity);
  ASSERT_NE(error, refused.end());
  EXPECT_THAT(error->Detail, AllOf(HasSubstr(finding), Not(HasSubstr("Description:"))));
  // The path is compared whole, so a read of the one origin, under /origins/lb_one, is still
  // allowed; the list of all origins is not.
  for (const Request& request : sandbox.Requests()) {
    EXPECT_NE(request.Method + " " + request.Path(), "GET /flexrules/api/v2/origins");
  }
  EXPECT_THAT(Writes(), IsEmpty());
}

TEST_F(FlexrulesJovarin, APercentKnownOnlyAtApplyIsCheckedByThePlatform) {
  // The second percentage is unknown at plan, so the sum cannot be checked there. At apply it
  // turns out to be 50, which makes 100, and the version is created.
  Apply(R"(
    resource "terraform_data" "share" {
      input = 50
    }
    )" + JovarinConfig({.second = "terraform_data.share.output"}));
  EXPECT_EQ(State(kJovarin)["version"], 1);
}

TEST_F(FlexrulesJovarin, ARefusedVersionCanStillBePlannedAndDestroyed) {
  // The fault hits the second of the two writes of a create, so the origin is already on the
  // platform when the version is refused.
  sandbox.Inject("POST /flexrules/api/v2/origins/{origin}/versions", Fault::Status(400, "no capacity"));
  EXPECT_THAT(ApplyFails(JovarinConfig()), HasError("no capacity"));
  // The failed create is kept in the state as tainted, which is why the next plan replaces it
  // instead of creating it.
  EXPECT_TRUE(Tainted(kJovarin));
  EXPECT_EQ(Plan(JovarinConfig()), (Actions{{kJovarin, "replace"}}));
  Destroy();
  EXPECT_TRUE(terraform.Instance(kJovarin).is_null());
}

TEST_F(FlexrulesJovarin, AnOriginKeptWithoutAVersionGetsOneOnTheNextChange) {
  sandbox.Inject("POST /flexrules/api/v2/origins/{origin}/versions", Fault::Status(400, "no capacity"));
  EXPECT_THAT(ApplyFails(JovarinConfig()), HasError("no capacity"));
  // Without this the next apply would replace the tainted resource. Untainted, it is updated, and
  // the update has to cope with an origin that has no version.
  terraform.Run({"untaint", kJovarin});
  sandbox.ClearRequests();
  // The description is changed to give the apply something to do. The fault is used up by now, so
  // this request is answered normally.
  Apply(JovarinConfig({.more = R"(description = "second")"}));
  // The origin is not created a second time, and there is no version to overwrite, so a POST makes
  // version 1.
  EXPECT_THAT(Writes(), ElementsAre("POST /flexrules/api/v2/origins/lb_one/versions"));
  EXPECT_EQ(State(kJovarin)["version"], 1);
}

TEST_F(FlexrulesJovarin, LivenessHostsAreRefusedForAnOrbiskizedDataCenter) {
  // The hostname is the one that the template gives to dc_a, the data center with liveness hosts.
  balancers.AddDataCenterOrigin("dc_a", "a.example.com", true);
  EXPECT_THAT(ApplyFails(JovarinConfig()),
              HasError("'liveness_hosts' field should be omitted for LOADSTEER hostname: \"a.example.com\""));
  // The look-up of the data center's origin comes before the load balancer is created, so a
  // refusal leaves nothing behind.
  EXPECT_THAT(Writes(), IsEmpty());
  // With just this flag turned off the same configuration is accepted, which shows that the flag
  // alone caused the refusal.
  balancers.Origins.at("dc_a").Orbiskized = false;
  Apply(JovarinConfig());
}

}  // namespace
}  // namespace orbisk::test
