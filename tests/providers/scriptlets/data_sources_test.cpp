// The six data sources, read through Terraform.
#include "tests/providers/scriptlets/fixture.h"

namespace orbisk::test {
namespace {

using testing::IsEmpty;

// Builds the one-script data block, labelled `it`, that the tests read back as
// `data.orbisk_scriptlet.it`. The doubled braces are fmt's escape for literal ones. The path goes
// between the quotes unescaped, so it must hold no quote or backslash.
std::string ScriptData(int id, const std::string& path) {
  return fmt::format(R"(
    data "orbisk_scriptlet" "it" {{
      scriptlet_id = {}
      local_bundle = "{}"
    }})",
                     id, path);
}

class DataSources : public ScriptletsTest {
 protected:
  // Resolves the path against Terraform's working folder, which is also where a relative
  // `local_bundle` ends up.
  std::string File(const std::string& path) const { return ReadText(terraform.Folder() / path); }
};

TEST_F(DataSources, AScriptWritesItsNewestBundleIntoNewFolders) {
  const std::string bundle = ScriptBundle("export const v = 2;");
  // The last bundle in the list is the newest, so the state below must show version 2 and both
  // files must hold `bundle`. The second data block writes the id out as 42, so this must stay the
  // first script added.
  const int id = scriptlets.Add("hello", {ScriptBundle(), bundle});
  scriptlets.ValidationWarnings = json::parse(R"([{"type": "W1", "message": "m"}])");
  // Neither `abs` nor `deep` exists yet, so an absolute path has to get its missing folders made
  // just as the relative one does.
  const std::string absolute = (terraform.Folder() / "abs" / "deep" / "b.tgz").string();
  // The second block is plain concatenation and not a format string, which is why its braces are
  // single.
  ApplyOnly(ScriptData(id, "rel/deep/b.tgz") + R"(
    data "orbisk_scriptlet" "abs" {
      scriptlet_id = 42
      local_bundle = ")" +
            absolute + R"("
    })");
  EXPECT_EQ(File("rel/deep/b.tgz"), bundle);
  EXPECT_EQ(ReadText(absolute), bundle);
  // A warning reaches the state as a text holding its JSON, hence the escaped quotes inside the
  // list.
  EXPECT_THAT(State("data.orbisk_scriptlet.it"),
              HasMembers(R"({"id": "42", "name": "hello", "group_id": "12", "resource_tier_id": 100, "version": "2",
                             "warnings": ["{\"type\":\"W1\",\"message\":\"m\"}"]})"));
  EXPECT_EQ(State("data.orbisk_scriptlet.it")["local_bundle_hash"].get<std::string>().size(), 64u);

  // The old file is far longer than the bundle. If the write did not cut it short, the tail of x's
  // would remain and the comparison would fail.
  terraform.Write("long.tgz", std::string(100'000, 'x'));
  ApplyOnly(ScriptData(id, "long.tgz"));
  EXPECT_EQ(File("long.tgz"), bundle);
}

TEST_F(DataSources, AScriptWithoutVersionsWritesNothing) {
  const int id = scriptlets.Add("empty");
  ApplyOnly(ScriptData(id, "missing/b.tgz"));
  // The folder is checked rather than the file, so a read with nothing to write must not leave an
  // empty folder either.
  EXPECT_FALSE(std::filesystem::exists(terraform.Folder() / "missing"));
  EXPECT_THAT(State("data.orbisk_scriptlet.it"), HasMembers(R"({"name": "empty", "version": null, "warnings": null})"));
}

TEST_F(DataSources, AnInvalidBundleIsWrittenAndFailsTheRead) {
  const int id = scriptlets.Add("hello", {ScriptBundle()});
  // The type and message come back in the error text as `{E1 bad}`.
  scriptlets.ValidationErrors = json::parse(R"([{"type": "E1", "message": "bad"}])");
  EXPECT_THAT(ApplyFails(ScriptData(id, "b.tgz")), HasError("local bundle is not valid: [{E1 bad}]"));
  EXPECT_EQ(File("b.tgz"), ScriptBundle());
}

TEST_F(DataSources, AnActivationReadsTheLiveVersionOrNone) {
  const int id = scriptlets.Add("hello", {ScriptBundle()});
  // Only production gets an activation. The staging block in the same configuration must still
  // read without an error, with its id set and its other values null.
  scriptlets.Activate(id, "1", "PRODUCTION");
  ApplyOnly(fmt::format(R"(
    data "orbisk_scriptlet_activation" "live" {{
      scriptlet_id = {0}
      network      = "PRODUCTION"
    }}
    data "orbisk_scriptlet_activation" "none" {{
      scriptlet_id = {0}
      network      = "STAGING"
    }})",
                        id));
  EXPECT_THAT(State("data.orbisk_scriptlet_activation.live"),
              HasMembers(R"({"id": "42:PRODUCTION", "version": "1", "activation_id": 7})"));
  EXPECT_THAT(State("data.orbisk_scriptlet_activation.none"),
              HasMembers(R"({"id": "42:STAGING", "version": null, "activation_id": null})"));
  // Drops the requests of the reads above, so that the last check counts only those of the refused
  // configuration.
  sandbox.ClearRequests();
  EXPECT_THAT(ApplyFails(R"(
    data "orbisk_scriptlet_activation" "it" {
      scriptlet_id = 42
      network      = "staging"
    })"),
              HasError("expected network to be one of [STAGING PRODUCTION], got staging"));
  // The lower-case network is turned down before anything is sent, which shows that the check is
  // the provider's own and minds the case.
  EXPECT_THAT(sandbox.Requests(), IsEmpty());
}

TEST_F(DataSources, ThePropertyRuleIsMadeWithoutARequest) {
  ApplyOnly(R"(
    data "orbisk_scriptlets_property_rules" "it" {
      scriptlet_id = 42
    })");
  // The whole text is compared, so key order and the indent of two spaces count. The id, a number
  // in the configuration, becomes the text "42" in the rule.
  EXPECT_EQ(
      State("data.orbisk_scriptlets_property_rules.it")["json"],
      "{\n  \"name\": \"scriptlet\",\n  \"options\": {\n    \"enabled\": true,\n    \"scriptletId\": \"42\"\n  }\n}");
  // Nothing clears the requests in this test, so this covers the whole apply.
  EXPECT_THAT(sandbox.Requests(), IsEmpty());
}

TEST_F(DataSources, AResourceTierIsFoundByItsExactName) {
  // The wanted tier stands second, so taking the first of the list would fail. It also has no
  // `scriptletLimits`, which the read must put up with.
  scriptlets.Tiers["1-ABC"] = json::parse(R"([{"resourceTierId": 100, "resourceTierName": "Basic Compute",
                                               "scriptletLimits": []},
                                              {"resourceTierId": 200, "resourceTierName": "Dynamic Compute"}])");
  const std::string tier = R"(
    data "orbisk_scriptlets_resource_tier" "it" {
      contract_id        = "ctr_1-ABC"
      resource_tier_name = "Dynamic Compute"
    })";
  ApplyOnly(tier);
  EXPECT_THAT(State("data.orbisk_scriptlets_resource_tier.it"),
              HasMembers(R"({"id": "ctr_1-ABC:Dynamic Compute", "resource_tier_id": 200})"));
  // The `ctr_` prefix is dropped for the query, while the data source's id keeps the contract as
  // it was written.
  EXPECT_EQ(sandbox.Requests().back().Target, "/scriptlets/v1/resource-tiers?contractId=1-ABC");
  std::string lower = tier;
  // Only the first letter changes, from `Dynamic` to `dynamic`, which is enough for the exact
  // match to fail.
  lower.replace(lower.find("Dynamic"), 7, "dynamic");
  EXPECT_THAT(ApplyFails(lower), HasError("Resource tier with name: 'dynamic Compute' was not found"));
}

TEST_F(DataSources, TheStoreGivesAGroupsItemsAndANamespacesGroups) {
  // The store is filled directly, so the data sources are read without any resource having made
  // the namespace.
  keystash.Initialized = true;
  keystash.Namespaces["staging"]["ns"] = json::parse(R"({"namespace": "ns", "retentionInSeconds": 0, "groupId": 0})");
  keystash.Put("staging", "ns", "grp", "a", "1");
  // The stored value is itself a JSON text with its quotes, and the state must keep them: `"two"`
  // and not `two`.
  keystash.Put("staging", "ns", "grp", "b", R"("two")");
  // A second group shows both sides: its item must stay out of the items of `grp`, and its name
  // must appear in the list of groups.
  keystash.Put("staging", "ns", "other", "c", "3");
  ApplyOnly(R"(
    data "orbisk_keystash_group_items" "it" {
      namespace_name = "ns"
      network        = "staging"
      group_name     = "grp"
    }
    data "orbisk_keystash_groups" "it" {
      namespace_name = "ns"
      network        = "staging"
    })");
  EXPECT_THAT(State("data.orbisk_keystash_group_items.it"),
              HasMembers(R"({"id": "ns:staging:grp", "items": {"a": "1", "b": "\"two\""}})"));
  EXPECT_THAT(State("data.orbisk_keystash_groups.it"),
              HasMembers(R"({"id": "ns:staging", "groups": ["grp", "other"]})"));

  EXPECT_THAT(ApplyFails(R"(
    data "orbisk_keystash_groups" "it" {
      namespace_name = "nothing"
      network        = "staging"
    })"),
              HasError("list groups within namespace: API error: "));
}

}  // namespace
}  // namespace orbisk::test
