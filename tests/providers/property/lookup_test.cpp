/*
 * Runs the property data sources through real plans and applies against a simulated platform, then
 * compares the state, the diagnostics and the requests that the sandbox recorded. The fixture
 * seeds one property, `www`, whose two versions differ in hostnames, note and rules, so a lookup
 * that reads the wrong version shows in its result. Configurations are joined from text blocks,
 * which lets several lookups share one run. A test that needs more or less on the platform changes
 * it before it plans, because the lookups read it during the run.
 */
#include "tests/providers/property/fixture.h"

namespace orbisk::test {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::SizeIs;
using testing::StartsWith;

// The data source orbisk_<type>.<name>.
std::string Data(std::string_view type, std::string_view name, std::string_view body = "") {
  return fmt::format("data \"orbisk_{}\" \"{}\" {{\n{}\n}}\n", type, name, body);
}

// Joins without a separator, so the scope's text must itself end where a new argument may begin.
std::string InScope(std::string_view more) { return kScope + std::string(more); }

// Version 1 is live, and version 2 has a hostname, a note and a faulty rule tree.
class Lookup : public PropertyTest {
 protected:
  Lookup() {
    delivery::History& versions = platform.properties.Add("www").Versions;
    // Activated on one network alone, which is why the lookups below report production version 1
    // and staging version 0.
    versions.Activate(1, "PRODUCTION");
    delivery::Version& second = versions.At(versions.CreateFrom(1));
    second.Note = "second";
    second.RuleFormat = "v2023-01-05";
    second.Rules["comments"] = "a<b";
    second.Errors = json::parse(R"([{"type": "broken", "detail": "mend it"}])");
    second.Hostnames = json::parse(R"([{"cnameType": "EDGE_HOSTNAME", "cnameFrom": "www.example.com",
        "cnameTo": "www.edge.orbisk.example", "edgeHostnameId": "ehn_1", "certProvisioningType": "DEFAULT"}])");
  }
};

TEST_F(Lookup, TheAccountsContractsProductsFormatsAndCPCodes) {
  // Added first so that `www` becomes number 2. A lookup that merely took the first code would
  // then give another id.
  platform.cp_codes.Add("other");
  platform.cp_codes.Add("www").Products = {"prd_Sitecast", "prd_Filecast"};
  // The three instances of orbisk_cp_code ask by name, by bare number and by prefixed id.
  // `count.index` picks `www`, `2` or `cpc_2`, and each has to find the same code.
  ApplyOnly(Data("contracts", "it") + Data("property_products", "it", R"(contract_id = "1-ABC")") +
            Data("property_rule_formats", "it") +
            Data("cp_code", "it", InScope("count = 3\n name = [\"www\", \"2\", \"cpc_2\"][count.index]")));
  EXPECT_THAT(State("data.orbisk_contracts.it"), HasMembers(R"({"id": "act_1-ACME", "contracts": [
      {"contract_id": "ctr_1-ABC", "contract_type_name": "DIRECT_CUSTOMER"}, {"contract_id": "ctr_2-XYZ"}]})"));
  EXPECT_THAT(State("data.orbisk_property_products.it"),
              HasMembers(R"({"id": "62f68cb50a8e450220b55184614bcbd042d94341",
      "products": [{"product_id": "prd_Filecast", "product_name": "Orbisk Filecast"}, {"product_id": "prd_Sitecast"}]})"));
  EXPECT_THAT(State("data.orbisk_property_rule_formats.it"),
              HasMembers({{"id", "rule_format"}, {"rule_format", platform.account.RuleFormats}}));
  for (int i = 0; i < 3; ++i) {
    EXPECT_THAT(State(fmt::format("data.orbisk_cp_code.it[{}]", i)),
                HasMembers(R"({"id": "2", "group_id": "10", "product_ids": ["prd_Sitecast", "prd_Filecast"]})"));
  }
}

TEST_F(Lookup, ContractsAreFetchedOnceUnlessTheCacheIsOff) {
  // The dependency puts the second read after the first. Without it Terraform may read both at
  // once, and the number of requests would depend on timing.
  const std::string twice = Data("contracts", "a") + Data("contracts", "b", "depends_on = [data.orbisk_contracts.a]");
  Plan(twice);
  EXPECT_THAT(sandbox.Requests(), SizeIs(1));
  // The requests add up over runs, so the one of the first plan has to go before the two of the
  // next are counted.
  sandbox.ClearRequests();
  Plan(twice + R"(provider "orbisk" { cache_enabled = false })");
  EXPECT_THAT(sandbox.Requests(), SizeIs(2));
}

TEST_F(Lookup, PropertiesByGroupAndBySearch) {
  // Lies in another contract and group, so the lookup by scope has something to leave out.
  platform.properties.Add("elsewhere", {"ctr_2-XYZ", "grp_20"});
  ApplyOnly(Data("properties", "it", kScope) +
            Data("properties_search", "it", "key = \"hostname\"\n value = \"www.example.com\""));
  // The id is the group's id followed directly by the contract's. A staging version of 0 means
  // that no version is active there.
  EXPECT_THAT(State("data.orbisk_properties.it"), HasMembers(R"({"id": "grp_10ctr_1-ABC", "properties": [{
      "contract_id": "ctr_1-ABC", "group_id": "grp_10", "latest_version": 2, "note": "second", "product_id": "prd_Sitecast",
      "production_version": 1, "property_id": "prp_1", "property_name": "www", "rule_format": "v2023-01-05",
      "staging_version": 0}]})"));
  // The search matches version 2, the one with the hostname. That version is active nowhere, so
  // both statuses are INACTIVE although version 1 of the same property is live.
  EXPECT_THAT(State("data.orbisk_properties_search.it"), HasMembers(R"({"id": "hostname:www.example.com",
      "properties": [{"account_id": "act_1-ACME", "asset_id": "aid_1", "contract_id": "ctr_1-ABC", "group_id": "grp_10",
      "property_id": "prp_1", "property_version": 2, "property_name": "www", "edge_hostname": "www.edge.orbisk.example",
      "hostname": "www.example.com", "production_status": "INACTIVE", "staging_status": "INACTIVE",
      "updated_by_user": "jdoe", "updated_date": "2024-01-02T03:04:05Z"}]})"));
}

TEST_F(Lookup, HostnamesOfTheLatestOrAChosenVersion) {
  ApplyOnly(Data("property_hostnames", "latest", InScope("property_id = 1")) +
            Data("property_hostnames", "first", InScope("property_id = \"prp_1\"\n version = 1")));
  // The id is the property's id with the version appended: `prp_1` and 2 give `prp_12`, and
  // version 1 below gives `prp_11`. The bare `1` and `prp_1` in the configuration name the same
  // property.
  EXPECT_THAT(State("data.orbisk_property_hostnames.latest"), HasMembers(R"({"id": "prp_12", "property_id": "prp_1",
      "version": 2, "hostnames": [{"cname_from": "www.example.com", "edge_hostname_id": "ehn_1", "cert_status": [
      {"hostname": "_acme-challenge.www.example.com", "staging_status": "DEPLOYED"}]}]})"));
  EXPECT_THAT(State("data.orbisk_property_hostnames.first"), HasMembers(R"({"id": "prp_11", "hostnames": []})"));
}

TEST_F(Lookup, RulesOfTheLatestVersionComeFromWhereThePropertyLives) {
  ApplyOnly(Data("property_rules", "it", "property_id = 1"));
  // The id keeps the configuration's spelling, `1`, while `property_id` gets its prefix. The rules
  // are expected as indented text with sorted keys, so a change of formatting would show up as a
  // change of state.
  EXPECT_THAT(
      State("data.orbisk_property_rules.it"),
      HasMembers(
          {{"id", "1"},
           {"property_id", "prp_1"},
           {"version", 2},
           {"rule_format", "v2023-01-05"},
           {"errors", R"([{"type":"broken","detail":"mend it"}])"},
           {"rules",
            "{\n  \"rules\": {\n    \"comments\": \"a\\u003cb\",\n    \"name\": \"default\",\n    \"options\": {}\n  }\n}"}}));
  // The configuration names neither contract nor group, yet this request carries both: the first
  // of the two requests finds where the property lives, and the second reads the tree there.
  EXPECT_EQ(sandbox.Requests().back().Target,
            "/propctl/v1/properties/1/versions/2/rules?contractId=ctr_1-ABC&groupId=grp_10&validateMode=full");
  EXPECT_THAT(sandbox.Requests(), SizeIs(2));
}

TEST_F(Lookup, RulesOfAChosenVersionInAChosenFormat) {
  ApplyOnly(Data("property_rules", "it", InScope("property_id = \"prp_1\"\n version = 1\n rule_format = \"latest\"")));
  // `errors` is null because the fixture gives errors to version 2 alone.
  EXPECT_THAT(State("data.orbisk_property_rules.it"),
              HasMembers(R"({"id": "prp_1", "version": 1, "contract_id": "ctr_1-ABC", "errors": null})"));
  // The chosen format travels in the Accept header, not in the address.
  EXPECT_EQ(sandbox.Requests().back().Header("accept"), "application/vnd.orbisk.propctlrules.latest+json");
}

TEST_F(Lookup, RulesReadDuringApplyGiveTheirFormatToOthers) {
  // Depending on a resource that is still to be made puts the read off until the apply. The format
  // is then unknown while planning, and the output has to receive it afterwards.
  ApplyOnly("resource \"terraform_data\" \"first\" {}\n" +
            Data("property_rules", "it", "depends_on = [terraform_data.first]\n property_id = 1") +
            "output \"format\" { value = data.orbisk_property_rules.it.rule_format }\n");
  EXPECT_EQ(Output("format"), "v2023-01-05");
}

TEST_F(Lookup, APropertyByNameGivesThePlatformsWholeAnswer) {
  ApplyOnly(Data("property", "latest", R"(name = "www")") + Data("property", "first", "name = \"www\"\n version = 1"));
  // Parsed before comparing, so neither the order of keys nor the escaping of `<` matters here;
  // the answer for version 1 below is given as compact text.
  EXPECT_THAT(json::parse(State("data.orbisk_property.latest")["rules"].get<std::string>()),
              HasMembers(R"({"propertyVersion": 2, "comments": "second", "rules": {"comments": "a<b"}})"));
  EXPECT_THAT(State("data.orbisk_property.first"),
              HasMembers({{"id", "prp_1"},
                          {"rules", R"({"accountId":"act_1-ACME","contractId":"ctr_1-ABC","groupId":"grp_10",)"
                                    R"("propertyId":"prp_1","propertyVersion":1,"etag":"etag","ruleFormat":"latest",)"
                                    R"("rules":{"name":"default","options":{}}})"}}));
}

TEST_F(Lookup, WhatIsNotThereIsNamed) {
  platform.account.RuleFormats.clear();
  // One plan reports the six mistakes together, since no lookup depends on another. The two on a
  // property by name differ: `none` does not exist at all, while `www` exists but has no version
  // 9. Property 9 fails earlier, when its latest version is looked for.
  EXPECT_THAT(
      PlanFails(Data("cp_code", "it", InScope(R"(name = "none")")) + Data("property_rule_formats", "it") +
                Data("property_rules", "it", "property_id = 1\n rule_format = \"v1999-01-01\"") +
                Data("property", "a", R"(name = "none")") + Data("property", "b", "name = \"www\"\n version = 9") +
                Data("property_hostnames", "it", InScope("property_id = 9"))),
      AllOf(HasError("could not load CP codes: cp code not found: CP code: none"), HasError("no rule formats found"),
            HasError(R"(given 'rule_format' is not supported: "v1999-01-01")"), HasError("property not found: none"),
            HasError("property rules not found: fetching rule tree: API error"),
            HasError("fetching latest property version: API error")));

  platform.account.Contracts.clear();
  EXPECT_THAT(PlanFails(Data("contracts", "it")), HasError("no contracts were found"));
}

TEST_F(Lookup, AFailureOfThePlatformNamesTheLookup) {
  // Always() keeps the fault in place for the three lookups and for repeated requests; a fault
  // without it is used up by one answer.
  sandbox.Inject("* /**", Fault::Html(500).Always());
  // The start of the summary tells which lookup failed, and the rest has to carry the text of the
  // HTML page. The detail is expected to be empty.
  const auto failure = [](const std::string& start) {
    return HasError(AllOf(StartsWith(start), HasSubstr("Something went wrong")), "");
  };
  EXPECT_THAT(PlanFails(Data("contracts", "it") + Data("properties", "it", kScope) +
                        Data("properties_search", "it", "key = \"propertyName\"\n value = \"www\"")),
              AllOf(failure("error listing contracts: "), failure("error listing properties: "),
                    failure("could not load properties: ")));
}

TEST_F(Lookup, MistakesAreFoundBeforeAnyRequest) {
  // The first block has an unknown search key. The second gives `group_id` without `contract_id`,
  // and the error names the one that is missing.
  EXPECT_THAT(PlanFails(Data("properties_search", "it", "key = \"colour\"\n value = \"red\"") +
                        Data("property_rules", "it", "property_id = 1\n group_id = 10")),
              AllOf(HasError("colour"), HasError("contract_id")));
  EXPECT_THAT(sandbox.Requests(), SizeIs(0));
}

}  // namespace
}  // namespace orbisk::test
