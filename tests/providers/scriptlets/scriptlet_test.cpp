// A script and its activation, made, changed and imported through Terraform.
#include <filesystem>
#include <functional>

#include "base/text.h"
#include "tests/providers/scriptlets/fixture.h"

namespace orbisk::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// These tests run Terraform with a script's configuration against a sandbox service, then compare
// three views of the outcome: the requests the sandbox recorded, the state Terraform kept, and the
// scripts the service holds. A test writes its bundle file before it applies a configuration that
// names it. Many clear the recorded requests between two runs, so that the counts which follow
// cover the later run alone. Faults injected into the sandbox slow or fail chosen requests where
// order and timing matter.
class ScriptletResource : public ScriptletsTest {
 protected:
  // The bodies stay raw text in the order the sandbox lists the requests, so a bundle can be
  // compared byte for byte.
  std::vector<std::string> Bodies(const char* pattern) const {
    std::vector<std::string> bodies;
    for (const Request& request : sandbox.Requests(pattern)) bodies.push_back(request.Body);
    return bodies;
  }
};

TEST_F(ScriptletResource, IsMadeFromItsBundleAndActivatedInOneApply) {
  const std::string bundle = ScriptBundle();
  WriteBundle(bundle);
  Apply(Script() + Activation());
  // ElementsAre checks the number as well as the bytes: one validation and one upload, both
  // carrying the file exactly as written.
  EXPECT_THAT(Bodies(kValidate), ElementsAre(bundle));
  EXPECT_THAT(Bodies(kUpload), ElementsAre(bundle));
  // The configuration writes the group as "grp_12"; the request carries it as the number 12,
  // without the prefix.
  EXPECT_EQ(sandbox.Requests(kCreateScript).at(0).Json(),
            json::parse(R"({"name": "hello", "groupId": 12, "resourceTierId": 100})"));
  EXPECT_THAT(sandbox.Requests(kActivate), SizeIs(1));
  // The version is not known until the upload has answered, so the activation has to come after it
  // and take "0.1" from its result.
  EXPECT_EQ(sandbox.Requests(kActivate)[0].Json(), json::parse(R"({"network": "STAGING", "version": "0.1"})"));
  EXPECT_GE(sandbox.Requests(kPollActivation).size(), 3u);  // Two pending, then complete.
  EXPECT_THAT(State(kScript), HasMembers(R"({"id": "42", "scriptlet_id": 42, "group_id": "12", "version": "0.1"})"));
  EXPECT_THAT(State(kActivation), HasMembers(R"({"id": "42:STAGING", "version": "0.1", "activation_id": 7})"));
}

TEST_F(ScriptletResource, UploadsAVersionOnlyWhenItsFilesChange) {
  WriteBundle(Bundle({{"main.js", "a"}, {"bundle.json", "{}"}}));
  Apply(Script() + Activation());
  // The same two names and contents, but in the other order and with other values in the remaining
  // fields. The plan must stay empty, so the comparison has to rest on the files and not on the
  // archive's bytes.
  WriteBundle(Bundle({{"bundle.json", "{}", '0', 5, 0600}, {"main.js", "a", '0', 9}}, 1));
  ExpectEmptyPlan(Script() + Activation());

  sandbox.ClearRequests();
  // Only the content of main.js differs from the first bundle, "b" for "a", which is enough for a
  // second version.
  WriteBundle(Bundle({{"main.js", "b"}, {"bundle.json", "{}"}}));
  Apply(Script() + Activation());
  EXPECT_THAT(sandbox.Requests(kUpload), SizeIs(1));
  EXPECT_THAT(scriptlets.Scripts.at(42).Versions, SizeIs(2));
  ASSERT_THAT(sandbox.Requests(kActivate), SizeIs(1));
  // The activation follows the script: one more upload turns "0.1" into "0.2", and that change
  // alone causes a new activation.
  EXPECT_EQ(sandbox.Requests(kActivate)[0].Json()["version"], "0.2");
  EXPECT_THAT(State(kActivation), HasMembers(R"({"version": "0.2"})"));

  sandbox.ClearRequests();
  // A new name is an update in place, sent by PUT to the same ID. The bundle is unchanged, so it
  // is neither validated nor uploaded again.
  Apply(Script(R"(local_bundle = "bundle.tgz")", "renamed") + Activation());
  EXPECT_THAT(sandbox.Requests(kValidate), IsEmpty());
  EXPECT_THAT(sandbox.Requests(kUpload), IsEmpty());
  EXPECT_EQ(sandbox.Requests("PUT /scriptlets/v1/ids/42").at(0).Json()["name"], "renamed");
  // The tier goes from 100 to 200 here, which the plan answers with a new script instead of an
  // update.
  EXPECT_EQ((Plan(Script(R"(local_bundle = "bundle.tgz")", "renamed", 200))[kScript]), "replace");
}

// A path known only after apply is taken as a new bundle, whose hash the apply works out.
TEST_F(ScriptletResource, ABundleKnownOnlyAfterApplyIsCheckedThen) {
  WriteBundle(ScriptBundle());
  Apply(Script());
  WriteBundle(ScriptBundle("changed"), "other.tgz");
  // The output of a terraform_data resource that is yet to be created is unknown while planning,
  // so the path cannot be opened until the apply.
  Apply(R"(resource "terraform_data" "path" { input = "other.tgz" })" +
        Script("local_bundle = terraform_data.path.output"));
  // Both versions sit under ID 42, which shows that the unknown path led to an update and not to a
  // replacement.
  EXPECT_THAT(scriptlets.Scripts.at(42).Versions, SizeIs(2));
  EXPECT_EQ(scriptlets.Scripts.at(42).Versions.back().Bundle, ScriptBundle("changed"));
}

// The detail of a bundle that the plan cannot hash: the file to restore, and the destroy that gets past it.
std::string BundleWayOut(const std::string& path) {
  return "Restore the bundle file " + path +
         ", or set `local_bundle` to another bundle, to keep this script. A replacement does not get past it. This "
         "refusal also stops `terraform destroy` and `terraform apply -replace`, which plan against the configuration "
         "as it stands; `terraform destroy -target=<its address> -refresh=false` destroys the script and what depends on it, and `terraform destroy -refresh=false` the whole configuration.";
}

// A bundle gone or damaged stops every plan of the script, a destroy's too, until the file is back, another bundle is
// named, or the destroy plans nothing of the configuration.
TEST_F(ScriptletResource, ABundleThatCannotBeHashedIsRefusedWithTheWaysOutThatGetPastIt) {
  const struct {
    std::string name;
    // Kept as a function because each round spoils the file twice: once to see the refusal, and
    // once more after the file was restored.
    std::function<void()> spoil;
    std::string refusal;
  } cases[] = {
      {"missing", [&] { std::filesystem::remove(terraform.Folder() / "bundle.tgz"); },
       "cannot open bundle file (bundle.tgz): open bundle.tgz: no such file or directory"},
      {"damaged", [&] { WriteBundle("not a bundle"); }, "error calculating bundle hash: gzip: incorrect header check"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each round starts from a readable bundle and an applied script. The round before ended by
    // destroying its script, so this apply creates a new one.
    WriteBundle(ScriptBundle());
    Apply(Script());
    // Both the refused plan and the refused destroy must leave this state as it is.
    const json before = State(kScript);
    c.spoil();
    sandbox.ClearRequests();
    const std::string summary = "1 error occurred:\n\t* " + c.refusal + "\n\n";
    EXPECT_THAT(PlanFails(Script()), HasError(summary, BundleWayOut("bundle.tgz")));
    EXPECT_THAT(DestroyFails(), HasError(summary, BundleWayOut("bundle.tgz")));
    EXPECT_THAT(sandbox.Writes(), IsEmpty());
    EXPECT_EQ(State(kScript), before);

    WriteBundle(ScriptBundle());  // Restored.
    // An empty plan shows that the refusals did not disturb what the state records of the bundle:
    // the same file counts as unchanged again.
    ExpectEmptyPlan(Script());
    // Spoiled again, so that the switch to other.tgz is made while bundle.tgz still cannot be
    // read.
    c.spoil();
    WriteBundle(ScriptBundle("other"), "other.tgz");  // Another bundle is a new version of the same script.
    Apply(Script(R"(local_bundle = "other.tgz")"));
    EXPECT_EQ(State(kScript)["id"], before["id"]);
    // The state holds the ID as text while the service's scripts are keyed by number, hence the
    // conversion. The ID is read from the state because it may differ from round to round.
    EXPECT_EQ(scriptlets.Scripts.at(std::stoi(before["id"].get<std::string>())).Versions.back().Bundle,
              ScriptBundle("other"));

    // This names bundle.tgz again, which is still spoiled. The destroy must succeed although the
    // configured file cannot be hashed.
    terraform.Configure(Script());
    const Outcome destroyed = terraform.Apply({"-destroy", "-refresh=false"});
    EXPECT_TRUE(destroyed.Succeeded()) << destroyed;
    EXPECT_THAT(scriptlets.Scripts, IsEmpty());
    EXPECT_EQ(State(kScript), nullptr);
  }
}

// Of equal times, the version listed first is the newest; a time that cannot be read fails the read.
// The destroy that the bundle's refusal names for the script alone leaves the configuration's other script.
TEST_F(ScriptletResource, AnUnreadableBundleIsGotPastByTheDestroyOfTheScriptAlone) {
  WriteBundle(ScriptBundle());
  WriteBundle(ScriptBundle("other"), "other.tgz");
  // The label is replaced with its quotes, "it" becoming "other", so that the same helper yields a
  // second resource with its own address.
  const std::string other = ReplaceAll(Script(R"(local_bundle = "other.tgz")", "other"), R"("it")", R"("other")");
  Apply(Script() + other);
  ASSERT_THAT(scriptlets.Scripts, SizeIs(2));
  std::filesystem::remove(terraform.Folder() / "bundle.tgz");
  // The other script's bundle is intact, yet one unreadable file is enough to fail the plan of
  // both.
  EXPECT_THAT(PlanFails(Script() + other),
              HasError(testing::_, testing::HasSubstr("`terraform destroy -target=<its address> -refresh=false` "
                                                      "destroys the script and what depends on it")));
  terraform.Configure(Script() + other);
  // The target limits the destroy to the first script, so the second must remain both in the state
  // and at the service.
  ASSERT_TRUE(terraform.Apply({"-destroy", "-target=" + std::string(kScript), "-refresh=false"}).Succeeded());
  EXPECT_EQ(State(kScript), nullptr);
  EXPECT_NE(State("orbisk_scriptlet.other"), nullptr);
  EXPECT_THAT(scriptlets.Scripts, SizeIs(1));
}

// The second and third versions share one time and the first is older, so the import must settle
// on "2", which is listed before "3".
TEST_F(ScriptletResource, TakesTheVersionCreatedLast) {
  const int id = scriptlets.Add("hello", {ScriptBundle("one"), ScriptBundle("two"), ScriptBundle("three")});
  // A reference into the service's own records: a time changed here is what the next read of the
  // versions gets.
  auto& versions = scriptlets.Scripts.at(id).Versions;
  versions[2].Record["createdTime"] = versions[1].Record["createdTime"];
  // The fraction of a second has to be readable too, since a time that is not would fail the
  // import.
  versions[0].Record["createdTime"] = "2023-12-31T23:59:59.5Z";
  WriteBundle(ScriptBundle("two"));
  ImportOnly(Script(), kScript, std::to_string(id));
  EXPECT_THAT(State(kScript), HasMembers(R"({"version": "2"})"));

  // The plan refreshes the script first, so it meets the unreadable time although the
  // configuration did not change.
  versions[0].Record["createdTime"] = "yesterday";
  EXPECT_THAT(PlanFails(Script()), HasError("cannot indicate the latest version for scriptlet bundle"));
}

TEST_F(ScriptletResource, RefusesABundleThatIsNotValidOrAGroupThatIsNoNumber) {
  WriteBundle(ScriptBundle());
  std::string lettered = Script();
  // The replacement relies on Script() containing "grp_12", six characters long; without it, find
  // gives npos and replace throws.
  lettered.replace(lettered.find("grp_12"), 6, "grp_x1");
  EXPECT_THAT(ApplyFails(lettered), HasError(testing::StartsWith("invalid group_id provided: "), testing::_));
  EXPECT_THAT(sandbox.Requests(), IsEmpty());

  // From here the service answers a validation with an error, so the apply gets as far as asking
  // but must stop before it creates the script.
  scriptlets.ValidationErrors = json::parse(R"([{"type": "E1", "message": "bad"}])");
  EXPECT_THAT(ApplyFails(Script()), HasError("local bundle is not valid: [{E1 bad}]"));
  EXPECT_THAT(sandbox.Requests(kCreateScript), IsEmpty());
  EXPECT_EQ(State(kScript), nullptr);
}

// Warned of at plan, at the attribute, and refused at apply before any request; an update's refusal uploads no
// version of a changed bundle first. The group is a text that the callbacks parse into a number, which the requests'
// checks refuse where it is 0, and the getter where it is none.
TEST_F(ScriptletResource, AnEmptyNameATierOf0OrAGroupOf0IsWarnedOfAndRefusedBeforeAnyWrite) {
  WriteBundle(ScriptBundle());
  // The ending of refusals that come from the check of a request, as for group 0. The other
  // refusals end by saying that the apply stopped there.
  constexpr std::string_view kSentNone =
      "\n\nThe apply checks this value before it sends the request that carries it, and sent no such request.";
  const struct {
    std::string name;
    int tier;
    std::string group, warning, refusal, detail;
  } cases[] = {
      {"", 100, "grp_12", "name: it is an empty text here, and the apply takes only a value that is not empty",
       "value not found: name",
       "`name` is an empty text here, and the apply takes only a value that is not empty. It stopped there, changing "
       "nothing."},
      {"hello", 0, "grp_12", "resource_tier_id: it is 0 here, and the apply takes only a value that is not zero",
       "value not found: resource_tier_id",
       "`resource_tier_id` is 0 here, and the apply takes only a value that is not zero. It stopped there, changing "
       "nothing."},
      {"hello", 100, "grp_0", "group_id: cannot be blank",
       "create an Scriptlet ID: struct validation:\nGroupID: "
       "cannot be blank.",
       fmt::format("group_id: cannot be blank{}", kSentNone)},
      {"hello", 100, "", "group_id: cannot be blank", "value not found: group_id",
       "`group_id` is an empty text here, and the apply takes only a value that is not empty. It stopped there, "
       "changing nothing."},
      {"hello", 100, "grp_", "group_id: cannot be blank", "value not found: group_id",
       "`group_id` is \"grp_\" here, an ID's prefix alone, which names nothing: it counts as an empty ID, and the "
       "apply takes only a value that is not empty. It stopped there, changing nothing."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refusal);
    const std::string script = Script(R"(local_bundle = "bundle.tgz")", c.name, c.tier, c.group);
    // The attribute is the part of the warning before its colon: "name: it is an empty text" gives
    // "name", followed by a space.
    EXPECT_THAT(PlanOutcome(script).Diagnostics, HasWarningAt("The apply will refuse this value: " + c.warning,
                                                              c.warning.substr(0, c.warning.find(':')) + " "));
    EXPECT_THAT(ApplyFails(script), HasError(c.refusal, c.detail));
  }
  // None of the five cases may reach the service, not even with a validation of the bundle.
  EXPECT_THAT(sandbox.Requests(), IsEmpty());

  Apply(Script());
  // The changed bundle makes an upload due, so the refusals below also show that the checks come
  // before it.
  WriteBundle(ScriptBundle("v2"));
  sandbox.ClearRequests();
  EXPECT_THAT(PlanOutcome(Script(R"(local_bundle = "bundle.tgz")", "")).Diagnostics,
              HasWarning("The apply will refuse this value: " + cases[0].warning));
  EXPECT_THAT(ApplyFails(Script(R"(local_bundle = "bundle.tgz")", "")), HasError(cases[0].refusal, cases[0].detail));
  const std::string grouped = Script(R"(local_bundle = "bundle.tgz")", "hello", 100, "0");
  EXPECT_THAT(PlanOutcome(grouped).Diagnostics,
              HasWarning("The apply will refuse this value: group_id: cannot be blank"));
  EXPECT_THAT(ApplyFails(grouped), HasError("update an Scriptlet ID: struct validation:\nGroupID: cannot be blank.",
                                            fmt::format("group_id: cannot be blank{}", kSentNone)));
  // Only writes are ruled out here: the script exists by now, and refreshing it takes reads.
  EXPECT_THAT(sandbox.Writes(), IsEmpty());
  EXPECT_THAT(PlanOutcome(Script()).Diagnostics, IsEmpty());
}

TEST_F(ScriptletResource, KeepsTheWarningsOfItsBundle) {
  WriteBundle(ScriptBundle());
  scriptlets.ValidationWarnings = json::parse(R"([{"type": "W1", "message": "a<b"}])");
  Apply(Script());
  EXPECT_EQ(State(kScript)["warnings"], json::parse(R"(["{\"type\":\"W1\",\"message\":\"a\\u003cb\"}"])"));
}

TEST_F(ScriptletResource, IsImportedByItsIdAndThenTakesItsBundleWithoutUploadingIt) {
  const std::string bundle = ScriptBundle();
  const int id = scriptlets.Add("hello", {bundle});
  WriteBundle(bundle);
  ImportOnly(Script(), kScript, std::to_string(id));
  // An import learns the version from the service but has no local path to record, so local_bundle
  // is null until an apply.
  EXPECT_THAT(State(kScript), HasMembers(R"({"version": "1", "local_bundle": null})"));
  // The script leaves the state only and stays at the service, so the same ID can be imported
  // again below.
  terraform.Forget(kScript);
  EXPECT_THAT(ImportFails(Script(), kScript, "hello"),
              HasError(R"(invalid scriptlet ID format: parsing "hello": invalid syntax)",
                       "The ID should be of the form 'scriptletID'."));
  ImportOnly(Script(), kScript, std::to_string(id));
  sandbox.ClearRequests();
  Apply(Script());
  // The file equals the imported version, so the apply merely records its path.
  EXPECT_THAT(sandbox.Requests(kValidate), IsEmpty());
  EXPECT_THAT(sandbox.Requests(kUpload), IsEmpty());
  EXPECT_EQ(State(kScript)["local_bundle"], "bundle.tgz");
}

// No hash in state means that the bundles differ.
TEST_F(ScriptletResource, ImportedWithoutVersionsUploadsItsBundleNext) {
  const int id = scriptlets.Add("hello");
  WriteBundle(ScriptBundle());
  ImportOnly(Script(), kScript, std::to_string(id));
  Apply(Script());
  EXPECT_THAT(sandbox.Requests(kUpload), SizeIs(1));
  EXPECT_THAT(State(kScript), HasMembers(R"({"version": "0.1"})"));
}

TEST_F(ScriptletResource, IsDeactivatedEverywhereBeforeItGoes) {
  const int id = scriptlets.Add("hello", {ScriptBundle()});
  scriptlets.Activate(id, "1", "STAGING");
  scriptlets.Activate(id, "1", "PRODUCTION");
  WriteBundle(ScriptBundle());
  ImportOnly(Script(), kScript, std::to_string(id));
  Apply(Script());
  sandbox.ClearRequests();
  // Each answer is slow to come, so that one network waited for after the other would be asked for later.
  sandbox.Inject(kDeactivate, Fault::Delay(std::chrono::milliseconds(500)).Always());
  Destroy();
  ASSERT_THAT(sandbox.Requests(kDeactivate), SizeIs(2));
  // A set, because the two networks may be asked for in either order.
  std::set<std::string> networks;
  for (const Request& request : sandbox.Requests(kDeactivate)) networks.insert(request.Json()["network"]);
  EXPECT_EQ(networks, (std::set<std::string>{"STAGING", "PRODUCTION"}));
  std::string order;  // "D" for a deactivation asked for, "p" for a poll of one.
  for (const Request& request : sandbox.Requests()) {
    if (request.Method == "POST" && request.Path().ends_with("/deactivations")) order += 'D';
    if (request.Method == "GET" && request.Path().contains("/deactivations/")) order += 'p';
  }
  // Waiting for one network before asking for the other would give "Dp" at the start instead of
  // "DDp".
  EXPECT_THAT(order, testing::StartsWith("DDp")) << "both are asked for at once";
  EXPECT_THAT(scriptlets.Scripts, IsEmpty());
}

TEST_F(ScriptletResource, StopsDeletingWhenADeactivationFails) {
  const int id = scriptlets.Add("hello", {ScriptBundle()});
  scriptlets.Activate(id, "1", "STAGING");
  scriptlets.Activate(id, "1", "PRODUCTION");
  WriteBundle(ScriptBundle());
  ImportOnly(Script(), kScript, std::to_string(id));
  Apply(Script());
  sandbox.ClearRequests();
  // The other network's deactivation would never end: the failure has to stop its wait.
  scriptlets.PendingPolls = 1000;
  sandbox.Inject(kPollDeactivation, Fault::Delay(std::chrono::milliseconds(200)).Always());
  // Skip(1) lets the first deactivation through and fails the second, so one network is being
  // polled when the failure arrives.
  sandbox.Inject(kDeactivate, Fault::Status(500, "no way").Skip(1));
  EXPECT_THAT(DestroyFails(),
              HasError(testing::StartsWith("error deactivating scriptlet version: deactivate version: "), testing::_));
  EXPECT_THAT(sandbox.Requests(kDeactivate), SizeIs(2));
  // With 1000 pending polls set, a wait that went on regardless would soon exceed two.
  EXPECT_THAT(sandbox.Requests(kPollDeactivation).size(), testing::Le(2u));
  // The script may be deleted only after both deactivations succeed, so it must still be there
  // with its version.
  EXPECT_THAT(sandbox.Requests("DELETE /**"), IsEmpty());
  EXPECT_THAT(scriptlets.Scripts.at(id).Versions, SizeIs(1));
}

}  // namespace
}  // namespace orbisk::test
