// Namespaces of the key-value store and whole groups of their items, through Terraform.
#include "base/text.h"
#include "tests/providers/scriptlets/fixture.h"

namespace orbisk::test {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

constexpr char kNamespace[] = "orbisk_keystash.it";
constexpr char kGroup[] = "orbisk_keystash_group_items.it";

std::string Namespace(int64_t retention = 0, const std::string& more = "", int64_t group_id = 0) {
  return fmt::format(R"(
    resource "orbisk_keystash" "it" {{
      namespace_name       = "ns"
      network              = "staging"
      group_id             = {}
      retention_in_seconds = {}
      {}
    }})",
                     group_id, retention, more);
}

std::string Items(const std::map<std::string, std::string>& items, const std::string& more = "") {
  std::string lines;
  for (const auto& [key, value] : items)
    lines += fmt::format("        {} = {}\n", json(key).dump(), json(value).dump());
  return fmt::format(R"(
    resource "orbisk_keystash_group_items" "it" {{
      namespace_name = "ns"
      network        = "staging"
      group_name     = "grp"
      items = {{
{}      }}
      {}
    }})",
                     lines, more);
}

class KeyStashNamespace : public ScriptletsTest {};

const std::string kInitialDataKept = "the field \"initial_data\" cannot be updated after resource creation";
// The way out, for blocks that the store was given and for blocks of an imported namespace.
const auto kNoReplacement = testing::HasSubstr(
    "A replacement does not make the change: its destroy leaves the namespace in the store, which then refuses to make "
    "it again.");
const auto kGoBack = testing::AllOf(
    testing::StartsWith("The `initial_data` blocks are written only when the namespace is created. Set them back"),
    testing::HasSubstr("`orbisk_keystash_group_items`"), kNoReplacement);
const auto kRemove =
    testing::AllOf(testing::HasSubstr("and this one has none, as an imported namespace never has. Remove them"),
                   testing::HasSubstr("`orbisk_keystash_group_items`"), kNoReplacement);
// The refusal of a namespace that the store holds already, and the import line that takes it back.
const auto kExists = testing::AllOf(testing::StartsWith("create an KeyStash namespace: API error: "),
                                    testing::HasSubstr(R"("detail": "the namespace ns exists")"));
const std::string kTakeBack =
    "The namespace ns is in the store on staging already, where a destroy of this resource, or of the one that it "
    "replaces, leaves it. To manage it here, import it: `terraform import <its address> ns:staging`.";

TEST_F(KeyStashNamespace, IsMadeOnceTheStoreIsInitialised) {
  keystash.InitPolls = 3;
  const Outcome made = Apply(Namespace());
  EXPECT_THAT(made.Diagnostics, HasWarning("Attribute \"group_id\" is required in order to support the next KeyStash "
                                           "API release. Currently the value is not used."));
  EXPECT_THAT(sandbox.Requests("PUT /keystash/v1/initialize"), SizeIs(1));
  EXPECT_THAT(sandbox.Requests("GET /keystash/v1/initialize"), SizeIs(3));
  EXPECT_EQ(sandbox.Requests("POST /keystash/v1/networks/staging/namespaces").at(0).Json(),
            json::parse(R"({"namespace": "ns", "retentionInSeconds": 0, "groupId": 0})"));
  EXPECT_THAT(State(kNamespace), HasMembers(R"({"id": "ns:staging", "group_id": 0, "geo_location": "US"})"));

  Apply(Namespace(86400));
  EXPECT_EQ(sandbox.Requests("PUT /keystash/v1/networks/staging/namespaces/ns").at(0).Json(),
            json::parse(R"({"namespace": "ns", "retentionInSeconds": 86400, "groupId": 0})"));
  ExpectEmptyPlan(Namespace(86400, "", 5));  // The group never changes.

  sandbox.ClearRequests();
  Destroy();
  EXPECT_THAT(sandbox.Writes(), IsEmpty());
  EXPECT_THAT(keystash.Namespaces["staging"], SizeIs(1));
  // The namespace stays in the store, which refuses to make it again.
  EXPECT_THAT(ApplyFails(Namespace(86400)), HasError(kExists, kTakeBack));
}

// A replacement forgets the namespace, whose create is then refused: the state loses it, and the import line that the
// refusal gives takes it back as it was.
TEST_F(KeyStashNamespace, AReplacementIsRefusedAndSaysHowToTakeTheNamespaceBack) {
  Apply(Namespace(86400));
  const json before = State(kNamespace);
  terraform.Configure(Namespace(86400));
  const Outcome replaced = terraform.Apply({"-replace=" + std::string(kNamespace)});
  EXPECT_FALSE(replaced.Succeeded());
  EXPECT_THAT(replaced.Diagnostics, HasError(kExists, kTakeBack)) << replaced;
  EXPECT_EQ(State(kNamespace), nullptr);

  ASSERT_TRUE(terraform.Import(kNamespace, "ns:staging").Succeeded());
  EXPECT_EQ(State(kNamespace), before);
  ExpectEmptyPlan(Namespace(86400));

  // Another refusal of the create is told as it is.
  Destroy();
  keystash.Namespaces.clear();
  sandbox.Inject("POST /keystash/v1/networks/staging/namespaces", Fault::Status(409, "busy"));
  const Diagnostics refused = ApplyFails(Namespace(86400));
  EXPECT_THAT(refused, HasError(testing::HasSubstr("busy"), testing::IsEmpty()));
  EXPECT_THAT(refused, testing::Not(HasError("terraform import")));
}

// Where the block has items to write, the import line says that they go after it: the import takes none, and the
// plans after it warn of them until they are removed.
TEST_F(KeyStashNamespace, TheImportLineOfANamespaceWithItemsSaysToRemoveThem) {
  keystash.Initialized = true;
  keystash.Namespaces["staging"]["ns"] = json::parse(R"({"namespace": "ns", "retentionInSeconds": 0, "groupId": 0})");
  const std::string with_data = Namespace(0, R"(
      initial_data {
        key   = "a"
        value = "1"
      })");
  EXPECT_THAT(
      ApplyFails(with_data),
      HasError(kExists, kTakeBack + " Then remove this block's `initial_data` blocks: an imported namespace holds none "
                                    "of them, and the next plan warns of them until they are gone. Manage its items "
                                    "with `orbisk_keystash_group_items`."));
  terraform.Configure(with_data);
  ASSERT_TRUE(terraform.Import(kNamespace, "ns:staging").Succeeded());
  EXPECT_THAT(PlanOutcome(with_data).Diagnostics,
              HasWarning("The apply will refuse this change: " + kInitialDataKept, kRemove));
  ExpectEmptyPlan(Namespace(0));
}

// Any one of the three statuses reading initialised ends the wait, be it the first answer's or a poll's.
TEST_F(KeyStashNamespace, IsMadeOnceAnyStatusOfTheStoreReadsInitialised) {
  const auto Statuses = [](const char* account, const char* staging) {
    return fmt::format(R"({{"accountStatus": "{}", "productionStatus": "IN_PROGRESS", "stagingStatus": "{}"}})",
                       account, staging);
  };
  keystash.Initialized = true;  // For the namespace to be made at all.
  sandbox.Inject("PUT /keystash/v1/initialize",
                 Fault::Answer({.Status = 201, .Body = Statuses("INITIALIZED", "IN_PROGRESS")}));
  Apply(Namespace());
  EXPECT_THAT(sandbox.Requests("GET /keystash/v1/initialize"), IsEmpty());

  Destroy();
  keystash.Namespaces.clear();  // The destroy left the namespace in the store.
  sandbox.ClearRequests();
  sandbox.Inject("PUT /keystash/v1/initialize", Fault::Answer({.Status = 201, .Body = Statuses("NONE", "NONE")}));
  sandbox.Inject("GET /keystash/v1/initialize", Fault::Answer({.Body = Statuses("NONE", "NONE")}));
  sandbox.Inject("GET /keystash/v1/initialize", Fault::Answer({.Body = Statuses("NONE", "INITIALIZED")}));
  Apply(Namespace());
  EXPECT_THAT(sandbox.Requests("GET /keystash/v1/initialize"), SizeIs(2));
}

TEST_F(KeyStashNamespace, GivesUpOnAStoreThatIsNeverInitialised) {
  keystash.InitPolls = 1000;
  EXPECT_THAT(ApplyFails(Namespace()), HasError("there was a timeout initializing the KeyStash database: 10m"));
  EXPECT_THAT(sandbox.Requests("GET /keystash/v1/initialize").size(),
              testing::AllOf(testing::Ge(59u), testing::Le(60u)));
  EXPECT_EQ(State(kNamespace), nullptr);
}

TEST_F(KeyStashNamespace, WritesItsInitialDataOnceOnly) {
  const std::string data = R"(
      initial_data {
        key   = "a"
        value = "1"
      }
      initial_data {
        key   = "b"
        value = "{\"x\": 2}"
        group = "g"
      })";
  Apply(Namespace(0, data));
  EXPECT_EQ(keystash.Live("staging", "ns", "default"), (std::map<std::string, std::string>{{"a", "1"}}));
  EXPECT_EQ(keystash.Live("staging", "ns", "g"), (std::map<std::string, std::string>{{"b", R"({"x": 2})"}}));
  std::string changed = data;
  changed.replace(changed.find(R"("1")"), 3, R"("9")");
  const json before = State(kNamespace);
  sandbox.ClearRequests();
  const Outcome planned = PlanOutcome(Namespace(0, changed, 7));  // A group, once stored, is kept: no new namespace.
  EXPECT_EQ(planned.Planned, (Actions{{kNamespace, "update"}}));
  EXPECT_THAT(planned.Diagnostics, HasWarning("The apply will refuse this change: " + kInitialDataKept, kGoBack));
  EXPECT_THAT(ApplyFails(Namespace(0, changed, 7)), HasError(kInitialDataKept, kGoBack));
  EXPECT_THAT(sandbox.Writes(), IsEmpty());
  EXPECT_EQ(State(kNamespace), before);

  // A namespace of another name is another namespace, which takes them.
  std::string renamed = Namespace(0, changed);
  renamed.replace(renamed.find(R"("ns")"), 4, R"("other")");
  const Outcome replaced = PlanOutcome(renamed);
  EXPECT_EQ(replaced.Planned, (Actions{{kNamespace, "replace"}}));
  EXPECT_THAT(replaced.Diagnostics, testing::Not(HasWarning("The apply will refuse")));

  terraform.Configure(Namespace(0, changed, 7));
  Destroy();
  EXPECT_THAT(sandbox.Writes(), IsEmpty());
  EXPECT_EQ(State(kNamespace), nullptr);
}

// An import stores no items, so blocks in the configuration of an imported namespace are warned of and refused by the
// apply; they stop neither the plan of an import block nor a destroy, and taking them out leaves nothing to do.
TEST_F(KeyStashNamespace, AnImportedNamespaceHasNoInitialData) {
  Apply(Namespace(86400));
  const std::string with_data = Namespace(86400, R"(
      initial_data {
        key   = "a"
        value = "1"
      })");
  ImportOnly(with_data, kNamespace, "ns:staging");
  EXPECT_THAT(State(kNamespace)["initial_data"], IsEmpty());
  sandbox.ClearRequests();
  const Outcome planned = PlanOutcome(with_data);
  EXPECT_EQ(planned.Planned, (Actions{{kNamespace, "update"}}));
  EXPECT_THAT(planned.Diagnostics, HasWarning("The apply will refuse this change: " + kInitialDataKept, kRemove));
  EXPECT_THAT(ApplyFails(with_data), HasError(kInitialDataKept, kRemove));
  EXPECT_THAT(sandbox.Writes(), IsEmpty());
  EXPECT_THAT(State(kNamespace)["initial_data"], IsEmpty());

  terraform.Forget(kNamespace);
  const Outcome import_block = terraform.PlanImport(kNamespace, "ns:staging");
  EXPECT_TRUE(import_block.Succeeded()) << import_block;
  EXPECT_THAT(import_block.Diagnostics, HasWarning("The apply will refuse this change: " + kInitialDataKept, kRemove));

  ImportOnly(with_data, kNamespace, "ns:staging");
  Destroy();
  EXPECT_THAT(sandbox.Writes(), IsEmpty());
  Import(Namespace(86400), kNamespace, "ns:staging");
}

// The first item is written again, twice at most, while the store says that the new namespace is not there yet; the
// third such refusal, or any other, ends the create and leaves nothing in the state.
TEST_F(KeyStashNamespace, RetriesItsFirstItemWhileTheNamespaceIsNotReady) {
  constexpr char kFirstItem[] = "PUT /keystash/v1/networks/staging/namespaces/ns/groups/default/items/a";
  constexpr char kNotReady[] = "The requested namespace does not exist or namespace type is not configured for ns";
  const std::string data = Namespace(0, R"(
      initial_data {
        key   = "a"
        value = "1"
      })");
  keystash.Initialized = true;
  sandbox.Inject(kFirstItem, Fault::Status(400, kNotReady).Times(2));
  Apply(data);
  EXPECT_THAT(sandbox.Requests(kFirstItem), SizeIs(3));
  Destroy();

  for (const auto& [refusal, attempts] : std::vector<std::pair<Fault, size_t>>{
           {Fault::Status(400, kNotReady).Times(3), 3}, {Fault::Status(400, "no such group"), 1}}) {
    keystash.Namespaces.clear();  // The destroy left the namespace in the store.
    sandbox.ClearRequests();
    sandbox.ClearFaults();
    sandbox.Inject(kFirstItem, refusal);
    EXPECT_THAT(ApplyFails(data), HasError(testing::StartsWith("create or update item: API error: "), testing::_));
    EXPECT_THAT(sandbox.Requests(kFirstItem), SizeIs(attempts));
    EXPECT_EQ(State(kNamespace), nullptr);
  }
}

TEST_F(KeyStashNamespace, IsImportedAndRefusesBadValuesBeforeAnyRequest) {
  keystash.Initialized = true;
  keystash.Namespaces["staging"]["ns"] =
      json::parse(R"({"namespace": "ns", "retentionInSeconds": 86400, "groupId": 3, "geoLocation": "EU"})");
  Import(Namespace(86400, R"(geo_location = "EU")", 3), kNamespace, "ns:staging");
  terraform.Forget(kNamespace);
  EXPECT_THAT(ImportFails(Namespace(86400), kNamespace, "ns"),
              HasError("invalid KeyStash identifier: ns", "The ID should be of the form 'namespace:network'."));

  sandbox.ClearRequests();
  EXPECT_THAT(PlanFails(Namespace(86399)), HasError("expected retention_in_seconds to be 0, or in the range"));
  EXPECT_THAT(PlanFails(Namespace(0, "", -1)), HasError("expected group_id to be at least (0), got -1"));
  EXPECT_THAT(sandbox.Requests(), IsEmpty()) << "no request was sent";
}

// The client's checks of the name, told at plan and refused at apply before any request; with the namespace made, the
// warning stops no destroy. A name that they take is told nothing, and one known only at apply is told then.
TEST_F(KeyStashNamespace, ANameThatTheClientRefusesIsWarnedOfAtPlan) {
  keystash.Initialized = true;
  const auto named = [](const std::string& name) { return ReplaceAll(Namespace(0, "", 3), R"("ns")", name); };
  const std::string long_name = fmt::format(R"("{}")", std::string(33, 'n'));
  const struct {
    std::string name;
    std::string finding;
    std::string refusal;
  } cases[] = {
      {R"("")", "cannot be blank", "value not found: namespace_name"},
      {long_name, "the length must be between 1 and 32", "Name: the length must be between 1 and 32"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome planned = PlanOutcome(named(c.name));
    EXPECT_THAT(planned.Diagnostics, HasWarning("The apply will refuse this value: namespace_name: " + c.finding));
    EXPECT_THAT(ApplyFails(named(c.name)), HasError(c.refusal));
  }
  EXPECT_THAT(sandbox.Requests(), IsEmpty());
  const std::string later = R"(resource "terraform_data" "name" { input = "" })";
  EXPECT_THAT(PlanOutcome(later + named("terraform_data.name.output")).Diagnostics,
              testing::Not(HasWarning("The apply will refuse")));

  Apply(Namespace(0, "", 3));
  const Outcome planned = PlanOutcome(named(long_name));
  EXPECT_EQ(planned.Planned, (Actions{{kNamespace, "replace"}}));
  EXPECT_THAT(planned.Diagnostics,
              HasWarning("The apply will refuse this value: namespace_name: the length must be between 1 and 32"));
  ASSERT_TRUE(Destroy().Succeeded());
  EXPECT_EQ(State(kNamespace), nullptr);
}

// While the platform fails every read, the namespace's destroy reads nothing, and that of its items reads the store:
// the namespace's words say to let the items go first, and its destroy then gets past the reads.
TEST_F(KeyStashNamespace, WhileTheStoreFailsEveryReadItsItemsGoFirstAsTheWordsSay) {
  const std::string config = Namespace() + ReplaceAll(Items({{"a", "1"}}), R"(namespace_name = "ns")",
                                                      "namespace_name = orbisk_keystash.it.namespace_name");
  Apply(config);
  sandbox.Inject("GET /**", Fault::Status(503, "service unavailable").Always());
  const Diagnostics failed = PlanFails(config);
  const auto words = [&failed](const std::string& address) {
    for (const Diagnostic& diagnostic : failed) {
      if (diagnostic.Severity == "error" && diagnostic.Address == address) return diagnostic.Detail;
    }
    return std::string();
  };
  // Terraform reads nothing that depends on an object whose read failed: the namespace's words alone say it all.
  EXPECT_EQ(words(kGroup), "");
  EXPECT_THAT(words(kNamespace),
              testing::AllOf(testing::HasSubstr("`terraform destroy -target=<its address> -refresh=false`"),
                             testing::HasSubstr("Either fails where the destroy of something that it destroys reads "
                                                "the platform first, as long as the platform fails to answer: run "
                                                "`terraform state rm <that one's address>` first")));

  const std::vector<std::string> destroy = {"apply", "-destroy",       "-auto-approve",
                                            "-json", "-refresh=false", std::string("-target=") + kNamespace};
  const Outcome refused = terraform.Run(destroy);
  EXPECT_FALSE(refused.Succeeded());
  EXPECT_THAT(refused.Diagnostics, HasError("could not list items"));  // The items' destroy reads them first.
  ASSERT_TRUE(terraform.Run({"state", "rm", kGroup}).Succeeded());
  const Outcome destroyed = terraform.Run(destroy);
  ASSERT_TRUE(destroyed.Succeeded()) << destroyed;
  EXPECT_EQ(State(kNamespace), nullptr);
}

class KeyStashGroupItems : public ScriptletsTest {
 protected:
  KeyStashGroupItems() {
    keystash.Initialized = true;
    keystash.Namespaces["staging"]["ns"] = json::parse(R"({"namespace": "ns", "retentionInSeconds": 0, "groupId": 0})");
  }
};

// Warned of at plan, at the attribute, and refused at apply before any request.
TEST_F(KeyStashGroupItems, AnEmptyNamespaceOrGroupNameIsWarnedOfAndRefusedBeforeAnyRequest) {
  const std::string items = Items({{"a", "1"}});
  for (const std::string attribute : {"namespace_name", "group_name"}) {
    SCOPED_TRACE(attribute);
    const std::string config = ReplaceAll(items, attribute == "group_name" ? R"("grp")" : R"("ns")", R"("")");
    EXPECT_THAT(PlanOutcome(config).Diagnostics,
                HasWarningAt("The apply will refuse this value: " + attribute +
                                 ": it is an empty text here, and the apply takes only a value that is not empty",
                             attribute + " "));
    const Diagnostics refused = ApplyFails(config);
    EXPECT_THAT(refused, HasErrorAt("could not get attributes: value not found: " + attribute, attribute + " "));
    EXPECT_THAT(refused, HasError("could not get attributes: value not found: " + attribute,
                                  "`" + attribute +
                                      "` is an empty text here, and the apply takes only a value that is not empty. It "
                                      "stopped there, changing nothing."));
  }
  EXPECT_THAT(sandbox.Requests(), IsEmpty());
  EXPECT_THAT(PlanOutcome(items).Diagnostics, IsEmpty());
}

// An item whose key or value the client refuses is warned of at its line, and refused there before the first item is
// written: a refusal writes none of them, whether the group is new or changed.
TEST_F(KeyStashGroupItems, AnEmptyKeyOrValueIsWarnedOfAndRefusedBeforeAnyItemIsWritten) {
  const struct {
    std::map<std::string, std::string> items;
    std::string line, warning, refusal;
  } cases[] = {
      {{{"", "1"}, {"a", "2"}}, "items = {", "items: a key cannot be blank", "ItemID: cannot be blank."},
      {{{"a", "1"}, {"b", ""}}, R"("b" = "")", R"(items["b"]: cannot be blank)", "ItemData: cannot be blank."},
  };
  for (const bool made : {false, true}) {
    if (made) Apply(Items({{"z", "0"}}));
    for (const auto& it : cases) {
      SCOPED_TRACE(it.warning);
      const std::string config = Items(it.items);
      const Outcome plan = PlanOutcome(config);
      ASSERT_TRUE(plan.Succeeded()) << plan;
      EXPECT_EQ(plan.Diagnostics.size(), 1) << plan;
      EXPECT_THAT(plan.Diagnostics, HasWarningAt("The apply will refuse this value: " + it.warning, it.line));
      sandbox.ClearRequests();
      const Diagnostics refused = ApplyFails(config);
      EXPECT_THAT(refused, HasErrorAt(testing::HasSubstr(it.refusal), it.line));
      EXPECT_THAT(sandbox.Writes(), IsEmpty());
    }
  }
}

TEST_F(KeyStashGroupItems, AreWrittenAndAwaitedUntilTheStoreReadsThemBack) {
  keystash.ReadLag = 2;
  Apply(Items({{"a", "1"}, {"b", R"({"x": true})"}, {"c", "plain"}}));
  EXPECT_EQ(keystash.Live("staging", "ns", "grp"),
            (std::map<std::string, std::string>{{"a", "1"}, {"b", R"({"x": true})"}, {"c", "plain"}}));
  EXPECT_THAT(State(kGroup), HasMembers(R"({"id": "ns:staging:grp", "items": {"a": "1", "c": "plain"}})"));

  sandbox.ClearRequests();
  Apply(Items({{"a", "2"}, {"c", "plain"}}));
  EXPECT_THAT(sandbox.Requests("DELETE /**"), SizeIs(1));
  EXPECT_EQ(sandbox.Requests("DELETE /**").at(0).Path(),
            "/keystash/v1/networks/staging/namespaces/ns/groups/grp/items/b");
  EXPECT_THAT(sandbox.Requests("PUT /**"), SizeIs(2));  // Each kept item again.
  EXPECT_GE(sandbox.Requests("GET /keystash/v1/networks/staging/namespaces/ns/groups/grp/items/b").size(), 3u);
  EXPECT_EQ(keystash.Live("staging", "ns", "grp"), (std::map<std::string, std::string>{{"a", "2"}, {"c", "plain"}}));

  Destroy();
  EXPECT_THAT(keystash.Live("staging", "ns", "grp"), IsEmpty());
  // The group went with its last item: the store no longer knows it.
  const Diagnostics gone = ImportFails(Items({{"a", "2"}}), kGroup, "ns:staging:grp");
  EXPECT_THAT(gone, HasError("could not list items: list items: API error: "));
  EXPECT_THAT(gone, HasError(R"("errorCode": "QSH_9000")"));
}

TEST_F(KeyStashGroupItems, RefuseToDestroyAGroupThatHoldsMore) {
  Apply(Items({{"a", "1"}}));
  keystash.Put("staging", "ns", "grp", "extra", "x");
  sandbox.ClearRequests();
  // Without a refresh, as when an item comes between the plan and the apply.
  const Outcome refused = terraform.Apply({"-destroy", "-refresh=false"});
  EXPECT_FALSE(refused.Succeeded());
  EXPECT_THAT(refused.Diagnostics, HasError("in order to delete whole group of items, number of items in the "
                                            "configuration and remote state should be the same"));
  EXPECT_THAT(sandbox.Writes(), IsEmpty());
}

TEST_F(KeyStashGroupItems, DeleteNothingWhenTheStoreLacksOneOfThem) {
  Apply(Items({{"a", "1"}, {"b", "2"}}));
  keystash.Groups["staging/ns/grp"].erase("b");
  keystash.Put("staging", "ns", "grp", "z", "x");
  sandbox.ClearRequests();
  const Outcome refused = terraform.Apply({"-destroy", "-refresh=false"});
  EXPECT_THAT(refused.Diagnostics, HasError("item with key 'b' does not exist in the remote state of the database"));
  EXPECT_THAT(sandbox.Writes(), IsEmpty());
  EXPECT_THAT(keystash.Live("staging", "ns", "grp"), SizeIs(2));
}

TEST_F(KeyStashGroupItems, GiveUpOnAValueThatNeverReadsBack) {
  keystash.ReadLag = 1'000'000;
  EXPECT_THAT(ApplyFails(Items({{"a", "1"}}, R"(timeouts { default = "2m" })")),
              HasError("waitForConsistentKeyStashDatabase error: retry timeout reached for get an item"));
  EXPECT_EQ(State(kGroup), nullptr);
}

// Each item costs a read and no pause, unless it has to be read again.
TEST_F(KeyStashGroupItems, ManyAreMadeWithinTheDefaultTimeOut) {
  std::map<std::string, std::string> items;
  for (int i = 0; i < 300; ++i) items[fmt::format("k{:03}", i)] = std::to_string(i);
  Apply(Items(items));
  EXPECT_THAT(State(kGroup)["items"], SizeIs(300));
}

TEST_F(KeyStashGroupItems, AreImportedByNamespaceNetworkAndGroup) {
  keystash.Put("staging", "ns", "grp", "a", "1");
  const std::string timed = R"(timeouts { default = "30m" })";
  Import(Items({{"a", "1"}}, timed), kGroup, "ns:staging:grp");  // The time-out, the configuration's, is no change.
  Apply(Items({{"a", "2"}}, timed));                             // The next change stores it.
  EXPECT_THAT(State(kGroup)["timeouts"], HasMembers(R"([{"default": "30m"}])"));
  EXPECT_THAT(ImportFails(Items({{"a", "1"}}), kGroup, "ns:staging"),
              HasError("incorrect resource id format: must be `namespace_name:network:group_name`"));
  EXPECT_THAT(PlanFails(Items({})), HasError("map must contain at least 1 element(s), but has 0"));
}

// The product holds no secret of its own in the schema; the credentials are the provider's.
TEST_F(KeyStashNamespace, NoSecretInTheTrace) { ExpectNoSecretInTrace(Namespace(), {}); }

}  // namespace
}  // namespace orbisk::test
