// The application-security data sources, read through Terraform from what the sandbox holds.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/providers/appsec/fixture.h"
#include "tests/support/product/matchers.h"
#include "tests/support/sandbox/appsec/reads.h"

namespace orbisk::test {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// Seeds a sandbox with configurations, policies and targets, lets Terraform read them through one
// data block at a time, and checks the state that comes back. `policies` and `reads` write to the
// sandbox the fixture already holds, so a test must seed what it needs before it calls `Read`, and
// several tests change the seeds between two reads. Where it matters what was asked of the
// platform, a test clears the sandbox's request log first and inspects it after the read. Refusals
// go through `ApplyFails` or `PlanFails`, which hand back the diagnostics to match.
class AppsecDataSources : public AppsecTest {
 protected:
  // Declared before `reads`, which takes `policies` in its initializer: members are built in the
  // order they are declared, so swapping the two would pass on an object not yet constructed.
  AppsecPolicies policies{sandbox, appsec};
  AppsecReads reads{sandbox, appsec, policies};

  // Wraps the body in a single data block and returns that block's attributes from the state. The
  // label is fixed as `it`, so the type alone gives the address: "orbisk_appsec_configuration" is
  // found again at `data.orbisk_appsec_configuration.it`. The body goes in as written, so a caller
  // with several arguments has to put the newlines between them.
  json Read(const std::string& type, const std::string& body) {
    Apply("data \"" + type + "\" \"it\" {\n" + body + "\n}");
    return State("data." + type + ".it");
  }
};

TEST_F(AppsecDataSources, FindAConfigurationAndItsVersions) {
  const int first = appsec.Add("site", json::array({{{"hostname", "www.example.com"}}}));
  appsec.Add("other");
  appsec.Add("site");  // A second of the name: the first listed wins.
  // Active on staging alone, so the staging and production versions below must differ and cannot
  // be mixed up unnoticed.
  appsec.MakeActive(first, 1, "STAGING");

  const json found = Read("orbisk_appsec_configuration", R"(name = "site")");
  // The `id` is text while `config_id` is a number, though both carry the same value. A network
  // with no active version reads as 0, not as null.
  EXPECT_THAT(found, HasMembers({{"id", std::to_string(first)},
                                 {"config_id", first},
                                 {"latest_version", 1},
                                 {"staging_version", 1},
                                 {"production_version", 0}}));
  // Counts on the sandbox numbering configurations one after another, which makes "other" `first +
  // 1`. The spaces after the number are column padding, so the match also depends on how many
  // digits the id has.
  EXPECT_THAT(found["output_text"].get<std::string>(), HasSubstr("| " + std::to_string(first + 1) + "     | other "));
  // With no name given, the `id` is still that of the first configuration listed, but `config_id`
  // stays null. A set `id` therefore does not mean that a configuration was matched.
  const json all = Read("orbisk_appsec_configuration", "");
  EXPECT_EQ(all["id"], std::to_string(first));
  EXPECT_TRUE(all["config_id"].is_null());
  // Names are compared with their case: "SITE" does not find "site", and the read fails instead of
  // giving a null result.
  EXPECT_THAT(ApplyFails(R"(data "orbisk_appsec_configuration" "it" { name = "SITE" })"),
              HasError("configuration 'SITE' not found"));

  const json version = Read("orbisk_appsec_configuration_version", fmt::format("config_id = {}\nversion = 1", first));
  EXPECT_THAT(version, HasMembers({{"id", std::to_string(first)},
                                   {"config_id", first},
                                   {"latest_version", 1},
                                   {"staging_status", "Active"},
                                   {"production_status", "Inactive"}}));
  // A version that does not exist is no error for this data source. The statuses are null while
  // `latest_version` is still filled in, unlike the export, which fails on an unknown version.
  const json missing = Read("orbisk_appsec_configuration_version", fmt::format("config_id = {}\nversion = 99", first));
  EXPECT_TRUE(missing["staging_status"].is_null());
  EXPECT_EQ(missing["latest_version"], 1);
}

TEST_F(AppsecDataSources, ListWhatAVersionHolds) {
  const int id = appsec.Add("site", json::array({{{"hostname", "a.example.com"}}, {{"hostname", "b.example.com"}}}));
  const std::string first = policies.AddPolicy(id, 1, "one");
  const std::string second = policies.AddPolicy(id, 1, "two", "cd34");
  // One website and one API target, each tied to a different policy, so a row in the tables can be
  // recognised by its kind as well as by its policy. The map's key is the target id as text, and
  // `targetId` repeats it as a number.
  policies.Targets(id, 1)["2000"] = {{"type", "website"},
                                     {"targetId", 2000},
                                     {"hostnames", {"a.example.com"}},
                                     {"securityPolicy", {{"policyId", first}}}};
  policies.Targets(id, 1)["2001"] = {{"type", "api"}, {"targetId", 2001}, {"securityPolicy", {{"policyId", second}}}};
  policies.Sequences(id, 1) = {{"website", {2000}}, {"api", {2001}}};
  reads.FailoverHostnames[id] = {"failover.example.com"};

  const std::string config = fmt::format("config_id = {}", id);
  // The same selection is given twice, as a list and as a JSON document. The document is compared
  // as text, so its spacing and the order of its hostnames count too.
  EXPECT_THAT(Read("orbisk_appsec_selected_hostnames", config),
              HasMembers({{"hostnames", {"a.example.com", "b.example.com"}},
                          {"hostnames_json",
                           R"({"hostnameList":[{"hostname":"a.example.com"},{"hostname":"b.example.com"}]})"}}));
  EXPECT_THAT(Read("orbisk_appsec_failover_hostnames", config),
              HasMembers({{"id", std::to_string(id)}, {"hostnames", {"failover.example.com"}}}));

  // Asking by name settles `security_policy_id` alone; the id list still holds both policies. The
  // `id` joins the configuration and the version read, here the latest, as in "<id>:1".
  const json named = Read("orbisk_appsec_security_policy", config + "\nsecurity_policy_name = \"two\"");
  EXPECT_THAT(named, HasMembers({{"id", std::to_string(id) + ":1"},
                                 {"security_policy_id", second},
                                 {"security_policy_id_list", {first, second}}}));
  EXPECT_THAT(named["output_text"].get<std::string>(), HasSubstr("| " + second + " | two       |"));

  const std::string targets = Read("orbisk_appsec_match_targets", config)["output_text"];
  // Joined in one string to pin the order of the rows, website before API. "API" is padded to the
  // width of "Website".
  EXPECT_THAT(targets, HasSubstr("| 2000 | " + first + " | Website |\n| 2001 | " + second + " | API     |"));
  // Naming the API target must drop the website row from the table, which the missing word
  // "Website" shows.
  const std::string one = Read("orbisk_appsec_match_targets", config + "\nmatch_target_id = 2001")["output_text"];
  EXPECT_THAT(one, Not(HasSubstr("Website")));

  const json coverage =
      Read("orbisk_appsec_hostname_coverage_match_targets", config + "\nhostname = \"a.example.com\"");
  EXPECT_EQ(coverage["id"], std::to_string(id));
  EXPECT_THAT(coverage["output_text"].get<std::string>(), HasSubstr("| [a.example.com] | 2000         | website |"));
  // An overlap needs a second configuration that selects the same hostname. It is that
  // configuration, and not the one asked about, whose id and name the overlap reports.
  const int other = appsec.Add("elsewhere", json::array({{{"hostname", "a.example.com"}}}));
  const json overlapping =
      Read("orbisk_appsec_hostname_coverage_overlapping", config + "\nhostname = \"a.example.com\"");
  EXPECT_EQ(json::parse(overlapping["json"].get<std::string>())["overLappingList"][0]["configId"], other);
  EXPECT_THAT(overlapping["output_text"].get<std::string>(), HasSubstr("elsewhere"));
  // An empty input is refused before anything is read, the latest version included.
  for (const auto& [type, input] : {std::pair{"orbisk_appsec_hostname_coverage_overlapping", "hostname"},
                                    {"orbisk_appsec_hostname_coverage_match_targets", "hostname"},
                                    {"orbisk_appsec_bypass_network_lists", "security_policy_id"}}) {
    // Cleared in each round, since the reads above and the round before would otherwise leave
    // requests in the log and the emptiness check below would fail.
    sandbox.ClearRequests();
    // Doubled braces are how `fmt` writes one brace. For the last pair the block holds the
    // `config_id` line and `security_policy_id = ""`, and the error must name
    // `security_policy_id`.
    EXPECT_THAT(ApplyFails(fmt::format("data \"{}\" \"it\" {{\n{}\n{} = \"\"\n}}", type, config, input)),
                HasError(fmt::format("value not found: {}", input)))
        << type;
    EXPECT_THAT(sandbox.Requests(), testing::IsEmpty()) << type;
  }
}

TEST_F(AppsecDataSources, ExportTablesAndBlocks) {
  const int id = appsec.Add("site", json::array({{{"hostname", "www.example.com"}}}));
  // The name holds the characters that mean something inside a quoted Terraform string: a quote, a
  // backslash and the opening of an interpolation. The escaped form is checked in the blocks
  // below.
  const std::string policy = policies.AddPolicy(id, 1, R"(say "hi" \ ${var.x})");
  // Sections that no template writes are kept in `json` as the platform gave them.
  reads.Exported[id]["advancedSettings"] = {{"clientSideSecuritySettings", {{"injectScript", true}, {"z", {1, 2}}}}};
  // The ampersand is there for the check on the raw JSON text further down.
  reads.Exported[id]["customBotCategories"] = {{{"categoryId", "c-1"}, {"categoryName", "crawlers & co"}}};
  // Mixes a table, a name that no template has and two block templates. The unknown name must
  // neither fail the read nor stop the templates listed after it from being written.
  const json exported = Read("orbisk_appsec_export_configuration", fmt::format(R"(config_id = {}
                                            version = 1
                                            search = ["securityPolicies", "NoSuchTemplate.tf", "SecurityPolicy.tf",
                                                      "SelectedHostname.tf"])",
                                                                               id));
  const std::string text = exported["output_text"];
  EXPECT_THAT(text, HasSubstr("| securityPolicies                 |\n+------------+"));
  // The import line carries the resource's address followed by its import id, the configuration
  // and the policy joined by a colon.
  EXPECT_THAT(text,
              HasSubstr(fmt::format("// terraform import orbisk_appsec_security_policy.orbisk_appsec_security_policy "
                                    "{}:{}\n",
                                    id, policy)));
  // Each quote becomes \", the backslash is doubled, and `${` becomes `$${` so that Terraform
  // reads it as text and not as a reference to a variable.
  EXPECT_THAT(text, HasSubstr(R"(security_policy_name = "say \"hi\" \\ $${var.x}")"));
  EXPECT_THAT(text, HasSubstr(R"(hostnames = ["www.example.com"])"));
  const json whole = json::parse(exported["json"].get<std::string>());
  EXPECT_EQ(whole["configId"], id);
  // Compared with the seed itself, so a section that is dropped, renamed or reshaped on its way
  // through the provider shows up here.
  EXPECT_EQ(whole["advancedSettings"], reads.Exported[id]["advancedSettings"]);
  EXPECT_EQ(whole["customBotCategories"], reads.Exported[id]["customBotCategories"]);
  EXPECT_THAT(exported["json"].get<std::string>(), HasSubstr(R"("crawlers \u0026 co")"));

  // Without `search` there is nothing to render, so `output_text` is null and not an empty string.
  const json bare = Read("orbisk_appsec_export_configuration", fmt::format("config_id = {}\nversion = 1", id));
  EXPECT_TRUE(bare["output_text"].is_null());
  EXPECT_THAT(ApplyFails(fmt::format(R"(data "orbisk_appsec_export_configuration" "it" {{
                                          config_id = {}
                                          version = 9
                                        }})",
                                     id)),
              HasError("version 9"));
}

// What the export writes is configuration as it stands: imported, it plans nothing, whatever the names hold.
TEST_F(AppsecDataSources, ExportBlocksThatImportUnchanged) {
  const int id = appsec.Add("site", json::array({{{"hostname", "www.example.com"}}}));
  const std::string policy = policies.AddPolicy(id, 1, R"(say "hi" \ ${var.x} %{ if })");
  // Used both as the target's hostnames and as the policy's protected hostnames, so the same
  // awkward characters have to survive in two kinds of resource. `%{` opens a template directive
  // in Terraform just as `${` opens an interpolation.
  const json protected_hosts = {"www.example.com", R"(odd"host\${x}%{y})"};
  // The empty `defaultFile` and the false flags are seeded explicitly, so the import without
  // changes has to hold for empty and false values as well as for filled ones.
  policies.Targets(id, 1)["2000"] = {{"type", "website"},
                                     {"targetId", 2000},
                                     {"hostnames", protected_hosts},
                                     {"filePaths", {R"(/a"b\${c}%{d})"}},
                                     {"defaultFile", ""},
                                     {"isNegativeFileExtensionMatch", false},
                                     {"isNegativePathMatch", false},
                                     {"securityPolicy", {{"policyId", policy}}}};
  policies.Targets(id, 1)["2001"] = {{"type", "api"},
                                     {"targetId", 2001},
                                     {"apis", {{{"id", 1}, {"name", R"(orders "v2" \${x})"}}}},
                                     {"securityPolicy", {{"policyId", policy}}}};
  policies.Sequences(id, 1) = {{"website", {2000}}, {"api", {2001}}};
  policies.Vantel(id, 1)[policy] = {{"protectedHostnames", protected_hosts}, {"evalHostnames", {R"(eval"\${z})"}}};
  // Asks for one template per kind of resource imported below. The output block hands the rendered
  // text back through Terraform, so the test reads the string a user would get.
  Apply(fmt::format(R"(data "orbisk_appsec_export_configuration" "it" {{
                         config_id = {}
                         version = 1
                         search = ["SecurityPolicy.tf", "SelectedHostname.tf", "MatchTarget.tf",
                                   "VantelSelectedHostnames.tf"]
                       }}
                       output "text" {{ value = data.orbisk_appsec_export_configuration.it.output_text }})",
                    id));
  const std::string blocks = Output("text");
  // The addresses have to match the labels the export writes: the first policy's block has no
  // suffix, a match target's label ends in its target id, and the vantel block's label ends in the
  // policy id. The import ids differ by kind: configuration and policy, configuration alone, or
  // configuration and target.
  ImportOnly(blocks, "orbisk_appsec_security_policy.orbisk_appsec_security_policy", fmt::format("{}:{}", id, policy));
  ImportOnly(blocks, "orbisk_appsec_selected_hostnames.orbisk_appsec_selected_hostname", std::to_string(id));
  ImportOnly(blocks, "orbisk_appsec_match_target.orbisk_appsec_match_target_2000", fmt::format("{}:2000", id));
  ImportOnly(blocks, "orbisk_appsec_match_target.orbisk_appsec_match_target_2001", fmt::format("{}:2001", id));
  Import(blocks, "orbisk_appsec_vantel_selected_hostnames.vantel_selected_hostnames_" + policy,
         fmt::format("{}:{}", id, policy));
  // The state must hold the name as seeded, without the escapes of the block: what the export
  // added, Terraform has taken off again.
  EXPECT_EQ(State("orbisk_appsec_security_policy.orbisk_appsec_security_policy")["security_policy_name"],
            R"(say "hi" \ ${var.x} %{ if })");
  // `match_target` is a JSON document kept as a string, so it is parsed before its paths are
  // compared. Comparing the text would tie the test to key order and spacing.
  const json target = json::parse(
      State("orbisk_appsec_match_target.orbisk_appsec_match_target_2000")["match_target"].get<std::string>());
  EXPECT_EQ(target["filePaths"], json::array({R"(/a"b\${c}%{d})"}));
  const json vantel = State("orbisk_appsec_vantel_selected_hostnames.vantel_selected_hostnames_" + policy);
  // The order of the protected hostnames is left open here; only which ones are present counts.
  EXPECT_THAT(vantel["protected_hosts"], testing::UnorderedElementsAreArray(protected_hosts));
  EXPECT_EQ(vantel["evaluated_hosts"], json({R"(eval"\${z})"}));
}

TEST_F(AppsecDataSources, TellWhichHostnamesMayBeChosen) {
  // Three different pairs of flags: staging only, neither network, and both. Each filter below can
  // therefore be told apart by the host it leaves.
  reads.Selectable = {{{"hostname", "a.example.com"}, {"activeInStaging", true}, {"activeInProduction", false}},
                      {{"hostname", "b.example.com"}, {"activeInStaging", false}, {"activeInProduction", false}},
                      {{"hostname", "c.example.com"},
                       {"activeInStaging", true},
                       {"activeInProduction", true},
                       {"configIdInProduction", 77}}};
  struct Case {
    std::string filters;
    json want;
  };
  // Once one filter is given, the one left out counts as false. `active_in_staging = true` gives
  // only a.example.com, because c.example.com is active in production too, and `active_in_staging
  // = false` gives only b.example.com. With no filter at all, the three hosts are listed.
  for (const Case& c : std::vector<Case>{{"", {"a.example.com", "b.example.com", "c.example.com"}},
                                         {"active_in_staging = true\nactive_in_production = true", {"c.example.com"}},
                                         {"active_in_staging = true", {"a.example.com"}},
                                         {"active_in_staging = false", {"b.example.com"}}}) {
    const json read = Read("orbisk_appsec_selectable_hostnames", "contractid = \"C-1\"\ngroupid = 7\n" + c.filters);
    EXPECT_EQ(read["hostnames"], c.want) << c.filters;
    // A read by contract and group has no configuration to take an id from, so the `id` is "0";
    // the read by configuration below has the configuration's own.
    EXPECT_EQ(read["id"], "0");
    // Expected in each case, even where `hostnames` leaves a.example.com out: the filters narrow
    // the list but not the table.
    EXPECT_THAT(read["output_text"].get<std::string>(), HasSubstr("| a.example.com | -  "));
  }
  // By configuration, from its latest version.
  const int id = appsec.Add("site");
  // Adds version 2, so the latest version is no longer the first and the request paths below can
  // show which of them was read.
  appsec.Clone(id, 1);
  const json by_configuration = Read("orbisk_appsec_selectable_hostnames", fmt::format("config_id = {}", id));
  EXPECT_EQ(by_configuration["id"], std::to_string(id));
  EXPECT_EQ(by_configuration["hostnames"].size(), 3);
  EXPECT_THAT(sandbox.Requests(fmt::format("GET /appsec/v1/configs/{}/versions/2/selectable-hostnames", id)),
              Not(IsEmpty()));
  // Together with the check before it, this proves that version 2 was asked for and version 1 was
  // not. The hostnames could not show it, since both versions would give the same three.
  EXPECT_THAT(sandbox.Requests(fmt::format("GET /appsec/v1/configs/{}/versions/1/selectable-hostnames", id)),
              IsEmpty());

  // A count is enough here: if the refused read had sent a single request, the total after it
  // would be higher.
  const size_t before = sandbox.Requests().size();
  EXPECT_THAT(ApplyFails(R"(data "orbisk_appsec_selectable_hostnames" "it" { contractid = "C-1" })"),
              HasError("either config_id or both contractid and groupdid must be supplied"));
  EXPECT_EQ(sandbox.Requests().size(), before);
}

TEST_F(AppsecDataSources, ReportCoverageAndEndpoints) {
  const int id = appsec.Add("site");
  const std::string policy = policies.AddPolicy(id, 1, "one");
  // The middle host belongs to no configuration, which tests that such an entry still gets its row
  // in the table.
  reads.Coverage = {{{"configuration", {{"id", 111}, {"name", "one"}, {"version", 1}}},
                     {"hostname", "a.example.com"},
                     {"status", "covered"}},
                    {{"hostname", "b.example.com"}, {"status", "not_covered"}},
                    {{"configuration", {{"id", 222}, {"name", "two"}, {"version", 4}}},
                     {"hostname", "c.example.com"},
                     {"status", "covered"}}};
  const json coverage = Read("orbisk_appsec_hostname_coverage", "");
  // Taken from the last entry that has a configuration, 222, and not from the first, 111.
  EXPECT_EQ(coverage["id"], "222");
  EXPECT_THAT(coverage["output_text"].get<std::string>(),
              HasSubstr("| not_covered | false            | b.example.com |"));

  // Only the first endpoint lists the policy, so a filter by policy must keep 7 and drop 8.
  reads.Endpoints = {{{"id", 7}, {"name", "orders"}, {"policies", {policy}}}, {{"id", 8}, {"name", "users"}}};
  const std::string config = fmt::format("config_id = {}", id);
  EXPECT_EQ(Read("orbisk_appsec_api_endpoints", config)["id_list"], json({7, 8}));
  // A name that matches puts the endpoint's own id in `id` and narrows the list to it.
  const json by_name = Read("orbisk_appsec_api_endpoints", config + "\napi_name = \"users\"");
  EXPECT_THAT(by_name, HasMembers({{"id", "8"}, {"id_list", {8}}}));
  // A name that matches nothing gives an empty list, neither null nor an error.
  EXPECT_EQ(Read("orbisk_appsec_api_endpoints", config + "\napi_name = \"none\"")["id_list"], json::array());
  EXPECT_EQ(Read("orbisk_appsec_api_endpoints", config + "\nsecurity_policy_id = \"" + policy + "\"")["id_list"],
            json({7}));
}

// A configuration of the full product has no vantel lists: its selection and its match targets stand in their place,
// and only an exact "QDX" says so.
TEST_F(AppsecDataSources, GiveAFullProductsSelectionAndTargetsInPlaceOfAPolicysLists) {
  const int id = appsec.Add("site", json::array({{{"hostname", "a.example.com"}}}));
  const std::string policy = policies.AddPolicy(id, 1, "one");
  policies.Targets(id, 1)["2000"] = {{"type", "website"},
                                     {"targetId", 2000},
                                     {"hostnames", {"a.example.com"}},
                                     {"securityPolicy", {{"policyId", policy}}}};
  policies.Targets(id, 1)["2001"] = {{"type", "api"}, {"targetId", 2001}, {"securityPolicy", {{"policyId", policy}}}};
  policies.Sequences(id, 1) = {{"website", {2000}}, {"api", {2001}}};
  // Seeded although the full product must ignore them: only then do the null attributes below
  // prove that the lists were passed over, and the second read needs them.
  policies.Vantel(id, 1)[policy] = {{"protectedHostnames", {"p1.example.com"}}, {"evalHostnames", json::array()}};
  const std::string both = fmt::format("config_id = {}\nsecurity_policy_id = \"{}\"", id, policy);

  // Set on the stored configuration after everything else is seeded, so both reads run over the
  // same data and differ only in the product.
  appsec.Configurations[id].product = "QDX";
  sandbox.ClearRequests();
  const json full = Read("orbisk_appsec_vantel_selected_hostnames", both);
  EXPECT_THAT(full, HasMembers({{"id", fmt::format("{}:{}", id, policy)}, {"selected_hosts", {"a.example.com"}}}));
  // The targets come as a JSON string, grouped by kind under `matchTargets`.
  const json targets = json::parse(full["match_targets"].get<std::string>());
  EXPECT_EQ(targets["matchTargets"]["websiteTargets"][0]["targetId"], 2000);
  EXPECT_EQ(targets["matchTargets"]["apiTargets"][0]["targetId"], 2001);
  EXPECT_THAT(full["output_text"].get<std::string>(),
              HasSubstr(fmt::format("| 2000 | {} | Website |\n| 2001 | {} | API     |", policy, policy)));
  for (const char* unset : {"protected_hosts", "evaluated_hosts", "json"}) EXPECT_TRUE(full[unset].is_null()) << unset;
  // The braces stand for any configuration, version and policy. The policy's lists must not even
  // be requested, which null attributes alone would not show.
  EXPECT_THAT(
      sandbox.Requests("GET /appsec/v1/configs/{id}/versions/{v}/security-policies/{p}/vantel-selected-hostnames"),
      IsEmpty());

  // In lower case the value is not the full product's, so the same configuration now gives the
  // policy's lists and leaves the selection and the targets null.
  appsec.Configurations[id].product = "qdx";
  const json vantel = Read("orbisk_appsec_vantel_selected_hostnames", both);
  EXPECT_EQ(vantel["protected_hosts"], json({"p1.example.com"}));
  EXPECT_TRUE(vantel["selected_hosts"].is_null());
  EXPECT_TRUE(vantel["match_targets"].is_null());
}

// A version that selects nothing has no list to give, not an empty one.
TEST_F(AppsecDataSources, ReadAVersionThatSelectsNoHostname) {
  const int id = appsec.Add("site");
  // The two attributes differ here: `hostnames` is an empty list, while the JSON document lacks
  // the `hostnameList` key altogether.
  EXPECT_THAT(Read("orbisk_appsec_selected_hostnames", fmt::format("config_id = {}", id)),
              HasMembers({{"hostnames", json::array()}, {"hostnames_json", "{}"}}));
}

TEST_F(AppsecDataSources, ReadAPolicysListsAndTheAccountsPairs) {
  const int id = appsec.Add("site");
  const std::string policy = policies.AddPolicy(id, 1, "one");
  policies.Vantel(id, 1)[policy] = {{"protectedHostnames", {"p1.example.com", "p2.example.com"}},
                                    {"evalHostnames", {"e1.example.com"}}};
  policies.Bypass(id, 1)[policy] = {"NL_1", "NL_2"};
  appsec.Version(id, 1)["notes"] = "first & best";
  // `config_id` has to stay on the first line: the traced read below cuts the string at its first
  // newline to get that argument alone.
  const std::string both = fmt::format("config_id = {}\nsecurity_policy_id = \"{}\"", id, policy);

  const json vantel = Read("orbisk_appsec_vantel_selected_hostnames", both);
  EXPECT_THAT(vantel, HasMembers({{"id", fmt::format("{}:{}", id, policy)},
                                  {"protected_hosts", {"p1.example.com", "p2.example.com"}},
                                  {"evaluated_hosts", {"e1.example.com"}}}));
  EXPECT_TRUE(vantel["selected_hosts"].is_null());
  // Each read logs under its callback's own name, once.
  terraform.Env["TF_LOG"] = "trace";
  // Both blocks are applied at once so that one log covers both callbacks. `both.substr(0,
  // both.find('\n'))` yields just "config_id = <id>" for the data source that takes no policy.
  const std::string log =
      Apply("data \"orbisk_appsec_selected_hostnames\" \"it\" {\n" + both.substr(0, both.find('\n')) +
            "\n}\ndata \"orbisk_appsec_vantel_selected_hostnames\" \"it\" {\n" + both + "\n}")
          .Log;
  // "ReadRead" would appear if the suffix were added to a callback name that already ends in it.
  EXPECT_THAT(log, AllOf(HasSubstr("dataSourceSelectedHostnamesRead"),
                         HasSubstr("dataSourceVantelSelectedHostnamesRead"), Not(HasSubstr("ReadRead"))));
  // The protected hostnames come first and the evaluated one after them, each row repeating the
  // policy.
  EXPECT_THAT(
      vantel["output_text"].get<std::string>(),
      HasSubstr(fmt::format("| {}       | p1.example.com | protected |\n| {}       | p2.example.com | protected |\n"
                            "| {}       | e1.example.com | evaluated |",
                            policy, policy, policy)));

  // The `id` here is the configuration's alone, although the read names a policy too; the vantel
  // read above joins the two.
  const json bypass = Read("orbisk_appsec_bypass_network_lists", both);
  EXPECT_THAT(bypass, HasMembers({{"id", std::to_string(id)}, {"bypass_network_list", {"NL_1", "NL_2"}}}));
  const json notes = Read("orbisk_appsec_version_notes", fmt::format("config_id = {}", id));
  // The ampersand is escaped in the JSON text but stands as it is in the table.
  EXPECT_EQ(notes["json"], R"({"notes":"first \u0026 best"})");
  EXPECT_THAT(notes["output_text"].get<std::string>(), HasSubstr("| first & best   |"));

  // Puts the new configuration in group 8 while the first one stays in group 7, so the account has
  // two pairs to choose between.
  appsec.Configurations[appsec.Add("elsewhere")].group = 8;
  // With contract and group both given, that pair becomes the default and the rows of group 7
  // leave the table.
  const json pairs = Read("orbisk_appsec_contracts_groups", "contractid = \"C-1\"\ngroupid = 8");
  EXPECT_THAT(pairs, HasMembers({{"id", "C-1"}, {"default_contractid", "C-1"}, {"default_groupid", 8}}));
  EXPECT_THAT(pairs["output_text"].get<std::string>(), Not(HasSubstr("| 7 ")));
  // With the contract alone no group can be settled, so the default group is null and group 7 is
  // listed again.
  const json listed = Read("orbisk_appsec_contracts_groups", "contractid = \"C-1\"");
  EXPECT_TRUE(listed["default_groupid"].is_null());
  EXPECT_THAT(listed["output_text"].get<std::string>(), HasSubstr("| 7 "));
}

// The policy is read once the latest version is known, as its page says: an empty one is refused at its line after
// that read, before the lists are read; a 0 configuration before any request.
TEST_F(AppsecDataSources, RefuseAVantelPolicysEmptyIDAtItsLineOnceTheVersionIsRead) {
  const int id = appsec.Add("site");
  sandbox.ClearRequests();
  // Refused while planning, so nothing has to be applied. The second argument of `HasErrorAt` is
  // the text of the line the error must point to, spacing included.
  EXPECT_THAT(PlanFails(fmt::format(R"(
    data "orbisk_appsec_vantel_selected_hostnames" "it" {{
      config_id          = {}
      security_policy_id = ""
    }})",
                                    id)),
              HasErrorAt(testing::StrEq("value not found: security_policy_id"), R"(security_policy_id = "")"));
  // Method and path are gathered in order, so comparing the whole vector checks which requests
  // were sent and that there were no others.
  std::vector<std::string> seen;
  for (const Request& request : sandbox.Requests()) seen.push_back(request.Method + " " + request.Path());
  EXPECT_EQ(seen, std::vector<std::string>{fmt::format("GET /appsec/v1/configs/{}", id)});

  sandbox.ClearRequests();
  // The policy is filled in this time, which leaves the 0 as the only thing to refuse.
  EXPECT_THAT(PlanFails(R"(
    data "orbisk_appsec_vantel_selected_hostnames" "it" {
      config_id          = 0
      security_policy_id = "ab12_1"
    })"),
              HasErrorAt(testing::StrEq("value not found: config_id"), "config_id          = 0"));
  EXPECT_THAT(sandbox.Requests(), IsEmpty());
}

// A 0 configuration is refused at its line, with what is wrong with it, before any request: the read that every data
// source of the configuration's reads opens with.
TEST_F(AppsecDataSources, RefuseAZeroConfigurationAtItsLineBeforeAnyRequest) {
  // Declared as `std::string` and not `auto`: the list holds plain character pointers, and the `+`
  // below needs a string on one side.
  for (const std::string type : {"version_notes", "failover_hostnames", "match_targets", "security_policy",
                                 "configuration_version", "api_endpoints"}) {
    SCOPED_TRACE(type);
    sandbox.ClearRequests();
    // `config_id = 0` has a line of its own so that the position of the error can be matched
    // against that line and not against the whole block.
    const Diagnostics refused = PlanFails("data \"orbisk_appsec_" + type + "\" \"it\" {\n  config_id = 0\n}\n");
    EXPECT_THAT(refused, HasErrorAt(testing::StrEq("value not found: config_id"), "config_id = 0"));
    // The same diagnostics are matched again, this time for the longer explanation that goes with
    // the summary.
    EXPECT_THAT(refused,
                HasError("value not found: config_id",
                         "`config_id` is 0 here, and the read takes only a value that is not zero. It stopped there."));
    EXPECT_THAT(sandbox.Requests(), IsEmpty());
  }
}

}  // namespace
}  // namespace orbisk::test
