/*
 * Runs the configuration resource and the rename resource through Terraform against a sandbox, and
 * judges them by the requests sent, the state kept and what the sandbox holds afterwards. Tests
 * also change the sandbox directly, for instance to make a version active, and then look at how
 * the next plan, apply or destroy reacts. The sandbox numbers configurations from 12345 in the
 * order they are added, so expected IDs depend on that order. Requests pile up over a test and are
 * cleared where just the next step is to be counted.
 */
#include "tests/providers/appsec/fixture.h"

namespace orbisk::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

constexpr char kRename[] = "orbisk_appsec_configuration_rename.it";

// Braces of the HCL block are doubled for fmt::format. The name is pasted between quotes, so it
// must not contain one.
std::string Rename(int config_id, const std::string& name) {
  return fmt::format(R"(
    resource "orbisk_appsec_configuration_rename" "it" {{
      config_id   = {}
      name        = "{}"
      description = "renamed here"
    }})",
                     config_id, name);
}

class AppsecConfiguration : public AppsecTest {};

TEST_F(AppsecConfiguration, IsCreatedRenamedAndGivenNewHostnames) {
  Apply(ConfigurationBlock());
  // The host names go along with the create, so no second write follows.
  EXPECT_THAT(Writes(), ElementsAre("POST /appsec/v1/configs"));
  EXPECT_THAT(State(kConfiguration), HasMembers(R"({"id": "12345", "config_id": 12345, "name": "site"})"));
  EXPECT_THAT(appsec.Hostnames(kFirst, 1), UnorderedElementsAre("www.example.com", "api.example.com"));

  sandbox.ClearRequests();
  Apply(ConfigurationBlock({.name = R"("renamed")", .hostnames = R"(["www.example.com"])"}));
  // The name belongs to the configuration and the host names to a version, hence two writes.
  // Version 1 is not active, so it is changed in place.
  EXPECT_THAT(Writes(), ElementsAre("PUT /appsec/v1/configs/12345",
                                    "PUT /appsec/v1/configs/12345/versions/1/selected-hostnames"));
  EXPECT_EQ(appsec.Configurations[kFirst].name, "renamed");
  EXPECT_THAT(appsec.Hostnames(kFirst, 1), ElementsAre("www.example.com"));
}

// Writes go to a clone of an active version, and what follows in the same run reads the clone.
TEST_F(AppsecConfiguration, NewHostnamesOfAnActiveVersionGoToOneCloneAndAreReadFromIt) {
  Apply(ConfigurationBlock());
  appsec.MakeActive(kFirst, 1, "STAGING");
  // An activation made outside Terraform is no difference by itself.
  ExpectEmptyPlan(ConfigurationBlock());

  sandbox.ClearRequests();
  Apply(ConfigurationBlock({.hostnames = R"(["www.example.com", "shop.example.com"])"}));
  // The configuration is updated first although its name is unchanged. The clone is made when the
  // host names need a version, and they then go to version 2.
  EXPECT_THAT(Writes(), ElementsAre("PUT /appsec/v1/configs/12345", "POST /appsec/v1/configs/12345/versions",
                                    "PUT /appsec/v1/configs/12345/versions/2/selected-hostnames"));
  EXPECT_THAT(appsec.Hostnames(kFirst, 1), UnorderedElementsAre("www.example.com", "api.example.com"));
  EXPECT_THAT(appsec.Hostnames(kFirst, 2), UnorderedElementsAre("www.example.com", "shop.example.com"));
  EXPECT_THAT(State(kConfiguration)["host_names"], UnorderedElementsAre("www.example.com", "shop.example.com"));
}

TEST_F(AppsecConfiguration, IsClonedFromAVersionOfAnother) {
  // The origin takes 12345, so the configuration created from it is 12346.
  const int origin = appsec.Add("origin", json::parse(R"([{"hostname": "old.example.com"}])"));
  Apply(ConfigurationBlock({.more = fmt::format("create_from_config_id = {}\ncreate_from_version = 1", origin)}));
  // A creation from another configuration is posted to the path with a slash at its end, a plain
  // one to the path without it. That is how the last check of this test tells them apart.
  const json body = json::parse(sandbox.Requests("POST /appsec/v1/configs/").at(0).Body);
  EXPECT_EQ(body["createFrom"], json::parse(R"({"configId": 12345, "version": 1})"));
  EXPECT_THAT(State(kConfiguration), HasMembers(R"({"id": "12346", "create_from_config_id": 12345})"));

  // Without a version, a plain one is made, and the other value is only kept.
  Destroy();
  sandbox.ClearRequests();
  Apply(ConfigurationBlock({.more = fmt::format("create_from_config_id = {}", origin)}));
  EXPECT_THAT(Writes(), ElementsAre("POST /appsec/v1/configs"));
}

TEST_F(AppsecConfiguration, IsImportedByItsNumber) {
  // Added in the sandbox and not applied, so Terraform knows nothing of it before the import.
  const int id = appsec.Add("site", json::parse(R"([{"hostname": "www.example.com"}])"));
  const std::string config = ConfigurationBlock({.hostnames = R"(["www.example.com"])"});
  ImportOnly(config, kConfiguration, std::to_string(id));
  EXPECT_THAT(State(kConfiguration), HasMembers(R"({"config_id": 12345, "host_names": ["www.example.com"],
                                                   "contract_id": null, "group_id": null})"));
  // Contract and group are not read back, so they are planned, and only name and description are sent.
  EXPECT_EQ(Plan(config), (Actions{{kConfiguration, "update"}}));
  sandbox.ClearRequests();
  Apply(config);
  // The imported host names equal the configured ones, so no write to a version follows.
  EXPECT_THAT(Writes(), ElementsAre("PUT /appsec/v1/configs/12345"));
}

TEST_F(AppsecConfiguration, OneThatWasEverActiveIsNotDeleted) {
  Apply(ConfigurationBlock());
  appsec.MakeActive(kFirst, 1, "PRODUCTION");
  // Nothing is active any more, but the version's status still says "Deactivated". The refusal
  // rests on that status and not on the current activation.
  appsec.Configurations[kFirst].production = 0;
  appsec.Version(kFirst, 1)["production"] = "Deactivated";
  EXPECT_THAT(DestroyFails(),
              HasError("cannot delete configuration 'site' as version 1 has been active in staging or production"));
  EXPECT_TRUE(appsec.Configurations.contains(kFirst));

  // With this status the version counts as never active, and the same destroy goes through.
  appsec.Version(kFirst, 1)["production"] = "Inactive";
  Destroy();
  EXPECT_THAT(appsec.Configurations, IsEmpty());
}

TEST_F(AppsecConfiguration, RefusesWhatCannotBeSent) {
  // Here the group is the one value missing; the table below leaves out several at once.
  EXPECT_THAT(ApplyFails(ConfigurationBlock({.group = "0"})), HasError("value not found: group_id"));
  // An empty text or a zero is missing, and the first missing in the order name, description, contract, group and
  // hostnames is told.
  const auto emptied = [](std::string config, const std::string& text) {
    // Replaces the first occurrence in its own copy. The text must include its quotes and must
    // occur in the configuration: otherwise find returns npos and replace throws.
    return config.replace(config.find(text), text.size(), R"("")");
  };
  // Lacks both group and host names, so the rows built on it also show which of the missing values
  // is told first.
  const std::string no_group = ConfigurationBlock({.hostnames = "[]", .group = "0"});
  struct Case {
    std::string config;
    const char* error;
  };
  // Up to the last row, later values are missing as well. The first row lacks name, description
  // and group and must name the name; filling in one value after another moves the message along
  // the order.
  const Case cases[] = {
      {emptied(ConfigurationBlock({.name = R"("")", .group = "0"}), R"("the site's protection")"),
       "value not found: name"},
      {emptied(emptied(no_group, R"("the site's protection")"), R"("C-1")"), "value not found: description"},
      {emptied(no_group, R"("C-1")"), "value not found: contract_id"},
      {no_group, "value not found: group_id"},
      {ConfigurationBlock({.hostnames = "[]"}), "value not found: host_names"},
  };
  for (const Case& it : cases) EXPECT_THAT(ApplyFails(it.config), HasError(it.error)) << it.config;
  // The refusals come before any request, reads included.
  EXPECT_THAT(sandbox.Requests(), IsEmpty());

  Apply(ConfigurationBlock());
  // The name is written before the host names, so the failure comes in the middle of an update.
  sandbox.Inject("PUT /appsec/v1/configs/12345/versions/1/selected-hostnames", Fault::Status(400, "bad hostname"));
  EXPECT_THAT(ApplyFails(ConfigurationBlock({.hostnames = R"(["-"])"})),
              HasError(HasSubstr("setting property value: Title: Bad Request"), testing::_));

  // The configuration disappears behind Terraform's back. The refresh reports that as an error and
  // does not plan to create it anew.
  appsec.Configurations.clear();
  EXPECT_THAT(PlanFails(ConfigurationBlock()), HasError("Title: Not Found"));
}

TEST_F(AppsecConfiguration, ARenameKeepsToItsConfigurationAndIsOnlyForgotten) {
  const int id = appsec.Add("site");
  // Takes 12346, so the plan for id + 1 below is refused for the changed number and not because
  // that configuration does not exist.
  appsec.Add("other");
  Apply(Rename(id, "better"));
  EXPECT_EQ(appsec.Configurations[id].name, "better");
  EXPECT_THAT(State(kRename), HasMembers(R"({"id": "12345", "config_id": 12345, "description": "renamed here"})"));

  EXPECT_THAT(PlanFails(Rename(id + 1, "better")),
              HasError("config_id value 12346 specified in configuration differs from resource ID's value 12345"));
  Import(Rename(id, "better"), kRename, "12345");
  EXPECT_THAT(ImportFails(Rename(id, "better"), kRename, "site"),
              HasError(R"(parsing "site": invalid syntax)", "The ID should be of the form 'configID'."));

  sandbox.ClearRequests();
  Destroy();
  // A rename has nothing to delete: the destroy drops it from the state, and the configuration
  // keeps the new name.
  EXPECT_THAT(sandbox.Writes(), IsEmpty());
  EXPECT_EQ(appsec.Configurations[id].name, "better");
}

// The product holds no secret of its own; the credentials are the provider's.
TEST_F(AppsecConfiguration, NoSecretInTheTrace) { ExpectNoSecretInTrace(ConfigurationBlock(), {}); }

}  // namespace
}  // namespace orbisk::test
