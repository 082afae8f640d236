/*
 * Checks what Terraform reads through the data sources for includes, their rules, their
 * activations and the properties that use them. A test sets up objects directly on the simulated
 * platform, applies data blocks built as text, and compares the resulting state with JSON. The
 * fixture makes one include before the test body runs, and ids that the platform counts out, such
 * as inc_1 and prp_1, are written into the tests, so the order in which objects are added matters.
 * Where a request is made to fail or an id does not exist, the errors of the plan are compared
 * instead.
 */
#include "tests/providers/property/fixture.h"

namespace orbisk::test {
namespace {

using testing::HasSubstr;
using testing::SizeIs;

// `more` goes in verbatim after kScope, so a caller with several arguments must put the line
// breaks between them itself.
std::string Data(std::string_view type, std::string_view name, std::string_view more = "") {
  return fmt::format("data \"orbisk_property_{}\" \"{}\" {{\n{}\n{}\n}}\n", type, name, kScope, more);
}

class IncludeDataSources : public PropertyTest {
 protected:
  json Found(std::string_view address) const { return State(fmt::format("data.orbisk_property_{}", address)); }

  // Its version 1 uses the include, and its version 2 does not.
  delivery::History& AddParent(const std::string& name) {
    // Version 2 is made before the include is put into the rules of version 1, so that the edit
    // reaches version 1 alone. The id in the options is that of the fixture's own include.
    delivery::History& history = platform.properties.Add(name).Versions;
    history.CreateFrom(1);
    history.At(1).Rules["behaviors"] = json::parse(R"([{"name": "include", "options": {"id": "inc_1"}}])");
    return history;
  }

  // As a member initializer this runs before the test body, so "shared" is inc_1 and the includes
  // that a test adds go on from inc_2.
  delivery::History& versions = platform.includes.Add("shared").Versions;
};

TEST_F(IncludeDataSources, OneIncludeAndItsRules) {
  versions.Activate(1, "STAGING");
  delivery::Version& second = versions.At(versions.CreateFrom(1));
  second.Note = "second";
  second.Warnings = json::parse(R"([{"type": "doubt", "detail": "look"}])");
  ApplyOnly(Data("include", "it", R"(include_id = "1")") +
            Data("include_rules", "it", "include_id = \"1\"\nversion = 2"));
  // The whole object is compared, so an extra attribute would fail too. A network without an
  // active version gives null.
  EXPECT_EQ(Found("include.it"), json::parse(R"({"id": "1", "include_id": "1", "contract_id": "1-ABC", "group_id": "10",
    "name": "shared", "type": "MICROSERVICES", "latest_version": 2, "staging_version": 1, "production_version": null})"));
  // The id joins the include and the version. Both texts are compared to the character: the
  // warnings are indented by two spaces, the rules by one, and the note of the version appears as
  // "comments".
  EXPECT_THAT(Found("include_rules.it"), HasMembers(R"({"id": "1:2", "name": "shared", "type": "MICROSERVICES",
    "rule_format": "v2024-01-09", "rule_errors": "",
    "rule_warnings": "[\n  {\n    \"type\": \"doubt\",\n    \"detail\": \"look\"\n  }\n]",
    "rules": "{\n \"comments\": \"second\",\n \"rules\": {\n  \"name\": \"default\",\n  \"options\": {}\n }\n}"})"));
}

TEST_F(IncludeDataSources, IncludesByGroupTypeAndParent) {
  versions.Activate(1, "PRODUCTION");
  // The ids follow the order of these calls: "common" is inc_2, "elsewhere" is inc_3 and "last" is
  // inc_4. Since inc_3 belongs to another contract and group, the lists below leave it out.
  platform.includes.Add("common", "COMMON_SETTINGS").ProductID = "prd_Filecast";
  platform.includes.Add("elsewhere", "MICROSERVICES", {"ctr_2-XYZ", "grp_20"});
  platform.includes.Add("last");
  platform.properties.Add("www");
  const std::string parent = "parent_property {\nid = \"prp_1\"\nversion = 1\n}\n",
                    type = R"(type = "COMMON_SETTINGS")";
  ApplyOnly(Data("includes", "all") + Data("includes", "typed", type) + Data("includes", "usable", parent) +
            Data("includes", "none", parent + type));
  // Here a network without an active version gives an empty text, not the null of the data source
  // for a single include.
  EXPECT_THAT(Found("includes.all"), HasMembers(R"({"id": "1-ABC:10", "includes": [
    {"id": "inc_1", "name": "shared", "type": "MICROSERVICES", "latest_version": 1, "staging_version": "",
     "production_version": "1"}, {"id": "inc_2"}, {"id": "inc_4"}]})"));
  EXPECT_THAT(Found("includes.typed"), HasMembers(R"({"includes": [{"id": "inc_2"}]})"));
  // With a parent, inc_2 drops out. It differs from the two that remain in both its type and its
  // product.
  EXPECT_THAT(Found("includes.usable"),
              HasMembers(R"({"includes": [{"id": "inc_1", "production_version": "1"}, {"id": "inc_4"}]})"));
  // Filters that match nothing give an empty list, not an error. Those that are set are appended
  // to the id: the type, then the parent and its version.
  EXPECT_THAT(Found("includes.none"), HasMembers(R"({"id": "1-ABC:10:COMMON_SETTINGS:prp_1:1", "includes": []})"));

  // Listing for a parent also reads inc_4 by itself, and when that is refused the data source
  // fails instead of leaving the include out.
  sandbox.Inject("GET /propctl/v1/includes/inc_4", Fault::Status(403));
  EXPECT_THAT(PlanFails(Data("includes", "usable", parent)),
              HasError("sendListIncludesRequest error: could not get an include with ID: inc_4, get an Include"));
}

TEST_F(IncludeDataSources, TheActivationIsTheNewestThatIsActiveOrPending) {
  const std::string config = Data("include_activation", "staging", "include_id = \"inc_1\"\nnetwork = \"STAGING\"") +
                             Data("include_activation", "live", "include_id = \"inc_1\"\nnetwork = \"PRODUCTION\"");
  delivery::Ledger& ledger = platform.include_activations;
  versions.CreateFrom(1);
  ledger.Complete({.Owner = "inc_1"});
  ledger.Complete({.Owner = "inc_1", .Network = "PRODUCTION"});
  // Submitted activations stay pending until Settle. Version 2 on staging therefore already wins
  // over the completed version 1, and the pending deactivation hides version 1 on production,
  // which leaves the version and the name empty.
  ledger.Submit({.Owner = "inc_1", .Version = 2, .Body = {{"note", "next"}, {"notifyEmails", {"ops@example.com"}}}});
  ledger.Submit({.Owner = "inc_1", .Network = "PRODUCTION", .Type = "DEACTIVATE"});
  ApplyOnly(config);
  EXPECT_THAT(Found("include_activation.staging"), HasMembers(R"({"id": "inc_1:STAGING", "version": "2",
    "name": "shared", "note": "next", "notify_emails": ["ops@example.com"]})"));
  EXPECT_THAT(Found("include_activation.live"),
              HasMembers(R"({"id": "inc_1:PRODUCTION", "version": "", "name": "", "notify_emails": []})"));

  // Once both pending entries have failed they no longer count, so the completed ones of version 1
  // are the newest again on both networks.
  ledger.Outcome = "FAILED";
  ledger.Settle();
  ApplyOnly(config);
  EXPECT_EQ(Found("include_activation.staging")["version"], "1");
  EXPECT_EQ(Found("include_activation.live")["version"], "1");
}

TEST_F(IncludeDataSources, ParentsAreAskedOnlyWhenTheirVersionsDiffer) {
  AddParent("staged").Activate(1, "STAGING");
  // This adds prp_2 with version 1 on both networks, then prp_3 with version 1 on production and
  // version 2, which lacks the include, on staging.
  for (const int64_t staging_version : {1, 2}) {
    delivery::History& history = AddParent("live");
    history.Activate(1, "PRODUCTION");
    history.Activate(staging_version, "STAGING");
  }
  platform.includes.Add("unused");
  ApplyOnly(Data("include_parents", "it", R"(include_id = "1")") +
            Data("include_parents", "none", R"(include_id = "2")"));
  EXPECT_THAT(Found("include_parents.it"), HasMembers(R"({"id": "1", "parents": [
    {"id": "prp_1", "name": "staged", "staging_version": "1", "production_version": "",
     "is_include_used_in_staging_version": true, "is_include_used_in_production_version": false},
    {"id": "prp_2", "is_include_used_in_staging_version": true, "is_include_used_in_production_version": true},
    {"id": "prp_3", "staging_version": "2", "production_version": "1",
     "is_include_used_in_staging_version": false, "is_include_used_in_production_version": true}]})"));
  EXPECT_THAT(Found("include_parents.none"), HasMembers(R"({"parents": []})"));
  // A request for each parent and network would make six. Of the three parents, only prp_3 has two
  // different active versions.
  EXPECT_THAT(sandbox.Requests("GET /propctl/v1/properties/**"), SizeIs(2));
}

TEST_F(IncludeDataSources, AMissingIncludeFailsEach) {
  const std::string missing = "include_id = \"inc_9\"\n";
  // The four blocks do not depend on one another, so Terraform goes on after one fails and a
  // single plan yields all the errors.
  const Diagnostics errors = PlanFails(Data("include", "it", missing) + Data("include_parents", "it", missing) +
                                       Data("include_rules", "it", missing + "version = 1") +
                                       Data("include_activation", "it", missing + R"(network = "STAGING")"));
  EXPECT_THAT(errors, HasError("fetching property include failed", HasSubstr("does not exist")));
  EXPECT_THAT(errors, HasError("list Include Parents"));
  EXPECT_THAT(errors, HasError("fetching include rule tree"));
  EXPECT_THAT(errors, HasError("could not list include activations: list include activations"));
}

}  // namespace
}  // namespace orbisk::test
