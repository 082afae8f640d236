#include "base/text.h"
#include "tests/support/scoped_env.h"
#include "tests/toolkit/plugin/subject.h"

namespace orbisk::plugin {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

bool Fold(const Difference& d) { return EqualFold(d.old_text, d.new_text); }
bool Always(const Difference&) { return true; }
bool Emptied(const Difference& d) { return d.new_text.empty(); }

TEST(PluginPlan, OffersEachDifferenceToTheNearestSuppressor) {
  std::vector<std::string> asked;
  const auto asking = [&](std::string who) {
    return [&, who](const Difference& d) {
      asked.push_back(fmt::format("{} {}: {}>{}", who, d.key, d.old_text, d.new_text));
      return false;
    };
  };
  const Block rule{{"on", Bool().Optional()},
                   {"ports", ListOf(Int()).Optional()},
                   {"name", String().Optional().Suppress(asking("own"))}};
  const Subject thing({.schema = {{"rule", ListOf(rule).Optional().Suppress(asking("list"))},
                                  {"tags", MapOf(String()).Optional().Suppress(asking("map"))}}});

  thing.Plan(R"({"id": "1", "rule": [{"on": true, "ports": [1], "name": "a"}], "tags": {"x": "1", "y": "2"}})",
             R"({"rule": [{"ports": [1, 2], "name": "b"}], "tags": {"y": "2", "z": "3"}})");
  EXPECT_THAT(asked, UnorderedElementsAre("own rule.0.name: a>b", "list rule.0.on: true>", "list rule.0.ports.#: 1>2",
                                          "list rule.0.ports.1: >2", "map tags.x: 1>", "map tags.z: >3"));

  asked.clear();
  thing.Plan("null", R"({"rule": [{"on": false, "name": "?"}]})");
  EXPECT_THAT(asked, ElementsAre("list rule.0.on: >false"));
}

TEST(PluginPlan, SuppressesListsByElementAndSetsAsAWhole) {
  const Block host{{"from", String().Required()}, {"to", String().Optional().Suppress(Fold)}};
  const auto by_from = [](const Value& element) { return element["from"].String(); };
  const auto count_only = [](const Difference& d) { return d.key.ends_with(".#"); };
  const Subject thing({.schema = {{"list", ListOf(String()).Optional().Suppress(Fold)},
                                  {"fixed", ListOf(String()).Optional().Suppress(count_only)},
                                  {"frozen", SetOf(String()).Optional().Suppress(Always)},
                                  {"map", MapOf(String()).Optional().Suppress(Fold)},
                                  {"host", SetOf(host).Optional().HashBy(by_from)}}});
  const struct {
    std::string name, prior, config, planned;
  } cases[] = {
      {"list", R"(["a", "b"])", R"(["A", "c", "d"])", R"(["a", "c", "d"])"},
      {"list", R"(["a", "b"])", R"(["A"])", R"(["a"])"},
      {"fixed", R"(["a"])", R"(["b", "c"])", R"(["b"])"},
      {"fixed", R"(["a"])", R"(["a", "?"])", R"(["a", "?"])"},
      {"frozen", R"(["a"])", R"(["b", "c"])", R"(["a"])"},
      {"frozen", R"(["a"])", R"(["?"])", R"(["?"])"},
      {"map", R"({"k": "a", "gone": "x"})", R"({"k": "A", "new": ""})", R"({"k": "a"})"},
      {"host", R"([{"from": "a", "to": "x"}])", R"([{"from": "a", "to": "X"}])", R"([{"from": "a", "to": "x"}])"},
      {"host", R"([{"from": "a", "to": "x"}])", R"([{"from": "a", "to": "X"}, {"from": "b"}])",
       R"([{"from": "a", "to": "X"}, {"from": "b"}])"},
  };
  for (const auto& [name, prior, config, planned] : cases) {
    const auto state = [&](const std::string& value) { return fmt::format(R"({{"id": "1", "{}": {}}})", name, value); };
    EXPECT_EQ(thing.Plan(state(prior), state(config)).state, thing(state(planned))) << name << config;
  }
}

TEST(PluginPlan, MatchesSetElementsByWhatEachOneConfigures) {
  const Block sink{{"name", String().Required().StateFunc(ToLower)},
                   {"port", Int().Optional().Computed()},
                   {"status", String().Computed()}};
  const Subject thing({.schema = {{"sink", SetOf(sink).Optional()}}});
  constexpr std::string_view kPrior = R"({"id": "1", "sink": [{"name": "a", "port": 80, "status": "first"},
                                                              {"name": "a", "port": 81, "status": "second"}]})";

  // The element without a port must not take the only match of the one that has it.
  EXPECT_EQ(thing.Plan(kPrior, R"({"sink": [{"name": "A"}, {"name": "a", "port": 80}]})").state, thing(kPrior));

  const Value planned = thing.Plan(kPrior, R"({"sink": [{"name": "a", "port": 81}, {"name": "a", "port": 82}]})").state;
  EXPECT_EQ(planned, thing(R"({"id": "1", "sink": [{"name": "a", "port": 81, "status": "second"},
                                                   {"name": "a", "port": 82, "status": "?"}]})"));
}

TEST(PluginPlan, MatchesByAMemberThatOnlySomeNestedBlocksConfigure) {
  const Block link{{"ip", String().Optional().Computed()}};
  for (const Attribute& links : {ListOf(link), SetOf(link)}) {
    const Block site{{"link", links.Optional()}, {"token", String().Computed()}};
    const Subject thing({.schema = {{"site", SetOf(site).Optional()}}});
    constexpr std::string_view kPrior = R"({"id": "1", "site": [{"token": "a", "link": [{"ip": "1"}, {"ip": "8"}]},
                                                                {"token": "b", "link": [{"ip": "2"}, {"ip": "9"}]}]})";
    EXPECT_EQ(thing.Plan(kPrior, R"({"site": [{"link": [{"ip": "2"}, {}]}, {"link": [{"ip": "1"}, {}]}]})").state,
              thing(kPrior));
    EXPECT_EQ(thing.Plan(kPrior, R"({"site": [{"link": [{"ip": "3"}, {}]}]})").state["site"],
              thing(R"({"site": [{"token": "?", "link": [{"ip": "3"}, {"ip": "?"}]}]})")["site"]);
  }
}

TEST(PluginPlan, ReportsTheForceNewAttributesThatChange) {
  const Block net{{"kind", String().Optional().ForceNew().Suppress(Fold)}, {"note", String().Optional()}};
  const Subject thing({.schema = {{"list", ListOf(net).Optional()},
                                  {"set", SetOf(net).Optional()},
                                  {"zones", SetOf(String()).Optional().ForceNew()}}});
  const std::tuple<std::string, std::string, std::vector<std::string>> cases[] = {
      {R"({"list": [{"kind": "a"}, {"kind": "b"}]})", R"({"list": [{"kind": "A", "note": "n"}]})", {"list.1.kind"}},
      {R"({"list": [{"kind": "a"}]})", R"({"list": [{"kind": "a"}, {"note": "n"}]})", {}},
      {R"({"list": [{"kind": "a"}]})", R"({"list": [{"kind": "?"}]})", {"list.0.kind"}},
      {R"({"set": [{"kind": "a"}]})", R"({"set": [{"kind": "b"}, {"kind": "c"}]})", {"set"}},
      {R"({"set": [{"kind": "a"}]})", R"({"set": [{"kind": "a"}, {"note": "n"}]})", {}},
      {R"({"zones": ["a", "b"]})", R"({"zones": ["b", "a"], "list": [{}]})", {}},
      {R"({"zones": ["a", "b"]})", R"({"zones": ["b"]})", {"zones"}},
  };
  for (const auto& [prior, config, expected] : cases) {
    std::vector<std::string> paths;
    for (const tf::Path& path : thing.Plan(prior, config).requires_replace) paths.push_back(path.Text());
    EXPECT_EQ(paths, expected) << config;
  }
}

// Only the changes that its test names replace the object, which it is asked of a value not yet known too.
TEST(PluginPlan, AForceNewAttributeMaySayWhichOfItsChangesReplace) {
  const Subject thing({.schema = {{"kind", String().Optional().ForceNewIf([](const Value& prior, const Value&) {
                                     return !prior.String().empty();
                                   })}}});
  const std::tuple<std::string, std::string, bool> cases[] = {
      {R"({"id": "1", "kind": ""})", R"({"kind": "b"})", false},
      {R"({"id": "1", "kind": "a"})", R"({"kind": "b"})", true},
      {R"({"id": "1", "kind": "a"})", R"({})", true},
      {R"({"id": "1", "kind": ""})", R"({"kind": "?"})", false},
      {R"({"id": "1", "kind": "a"})", R"({"kind": "?"})", true},
  };
  for (const auto& [prior, config, replaced] : cases) {
    const tf::Outcome outcome = thing.Plan(prior, config);
    EXPECT_NE(outcome.state, thing(prior)) << config;
    EXPECT_EQ(outcome.requires_replace.size(), replaced ? 1u : 0u) << config;
  }
}

TEST(PluginPlan, CustomisationPlansOnlyComputedAttributes) {
  const Subject thing({.schema = {{"name", String().Optional()}, {"rules", String().Optional().Computed()}},
                       .customize_diff = Doing([](ResourceDiff& d) {
                         EXPECT_FALSE(d.SetNew("name", "x").ok());
                         EXPECT_FALSE(d.SetNewComputed("undeclared").ok());
                         EXPECT_TRUE(d.HasChange("rules"));
                         const Status restored = d.SetNew("rules", d.GetChange("rules").old_value);
                         EXPECT_FALSE(d.HasChange("rules"));
                         return restored;
                       })});
  constexpr std::string_view kPrior = R"({"id": "1", "name": "", "rules": "old"})";
  EXPECT_EQ(thing.Plan(kPrior, R"({"rules": "new"})").state, thing(kPrior));
}

TEST(PluginPlan, AllReportsEveryFailureAndSequenceTheFirst) {
  const auto failing = [](const char* text) { return Doing([text](ResourceDiff&) { return Error(text); }); };
  const std::vector<CustomizeDiff> steps{failing("one"), Doing([](ResourceDiff&) { return Status(); }), failing("two")};
  EXPECT_THAT(Described(Subject({.customize_diff = All(steps)}).Plan("null", "{}").diagnostics),
              ElementsAre("2 errors occurred:\n\t* one\n\t* two\n\n"));
  EXPECT_THAT(Described(Subject({.customize_diff = All({steps[0], steps[1]})}).Plan("null", "{}").diagnostics),
              ElementsAre("1 error occurred:\n\t* one\n\n"));
  EXPECT_THAT(Described(Subject({.customize_diff = Sequence(steps)}).Plan("null", "{}").diagnostics),
              ElementsAre("one"));

  // What a step says of its way out stays with it.
  const auto explained = [](const char* summary, const char* detail) {
    return Doing([=](ResourceDiff&) { return Failure(summary, detail); });
  };
  const tf::Diagnostics diagnostics =
      Subject({.customize_diff = All({explained("one", "Do this."), steps[0], explained("two", "Or that.")})})
          .Plan("null", "{}")
          .diagnostics;
  ASSERT_THAT(diagnostics.all(), testing::SizeIs(1));
  EXPECT_EQ(diagnostics.all()[0].summary, "3 errors occurred:\n\t* one\n\t* one\n\t* two\n\n");
  EXPECT_EQ(diagnostics.all()[0].detail, "Do this.\n\nOr that.");
}

// As a refusal of what an object cannot take in place asks, before it refuses.
TEST(PluginPlan, CustomisationKnowsAReplacementAndReportsEachRefusal) {
  const Subject thing({.schema = {{"name", String().Optional().ForceNew().Suppress(Fold)},
                                  {"zone", String().Optional()},
                                  {"size", Int().Optional()}},
                       .customize_diff = Doing([](ResourceDiff& d) -> Status {
                         if (d.Id().empty() || d.Replaces()) return {};
                         for (const char* key : {"zone", "size"}) {
                           if (d.HasChange(key)) d.Report(Errorf("{} cannot change", key));
                         }
                         return Error("and more");
                       })});
  constexpr std::string_view kPrior = R"({"id": "1", "name": "a", "zone": "z", "size": 1})";
  const struct {
    std::string config;
    std::vector<std::string> refusals;
  } cases[] = {
      {R"({"name": "a", "zone": "y", "size": 2})", {"zone cannot change", "size cannot change", "and more"}},
      {R"({"name": "A", "zone": "y", "size": 1})", {"zone cannot change", "and more"}},  // Suppressed: no replacement.
      {R"({"name": "b", "zone": "y", "size": 2})", {}},
      {R"({"name": "?", "zone": "y", "size": 2})", {}},
  };
  for (const auto& [config, refusals] : cases) {
    const tf::Outcome outcome = thing.Plan(kPrior, config);
    EXPECT_EQ(Described(outcome.diagnostics), refusals) << config;
    if (!refusals.empty()) {
      EXPECT_EQ(outcome.state, thing(kPrior)) << config;
    }
  }
  EXPECT_THAT(Described(thing.Plan("null", R"({"name": "a", "zone": "y"})").diagnostics), ElementsAre());
}

// What an update sends is what the plan changes once the suppressors have spoken, with the customisation's writes
// so far; HasChange sees the wanted value before any suppression, where a change of form alone counts too.
TEST(PluginPlan, CustomisationAsksWhatThePlanChangesOnceSuppressed) {
  const Subject thing({.schema = {{"name", String().Optional().Suppress(Fold)},
                                  {"tags", ListOf(String()).Optional().Suppress(Fold)},
                                  {"size", Int().Optional()},
                                  {"form", String().Optional().Computed()}},
                       .customize_diff = Doing([](ResourceDiff& d) -> Status {
                         // As a comparison of its own plans the stored text for one that means the same.
                         if (EqualFold(d.GetChange("form").old_value.String(), d.String("form"))) {
                           TRY(d.SetNew("form", d.GetChange("form").old_value));
                         }
                         for (const char* key : {"name", "tags", "tags.0", "size", "form"}) {
                           d.Warn(fmt::format("{}: {} {}", key, d.HasChange(key), d.PlansChange(key)));
                         }
                         return {};
                       })});
  constexpr std::string_view kPrior = R"({"id": "1", "name": "a", "tags": ["x"], "size": 1, "form": "f"})";
  EXPECT_THAT(Described(thing.Plan(kPrior, R"({"name": "A", "tags": ["X"], "size": 1, "form": "F"})").diagnostics),
              ElementsAre("name: true false", "tags: true false", "tags.0: true false", "size: false false",
                          "form: false false"));
  EXPECT_THAT(
      Described(thing.Plan(kPrior, R"({"name": "b", "tags": ["x", "y"], "size": 2, "form": "g"})").diagnostics),
      ElementsAre("name: true true", "tags: true true", "tags.0: false false", "size: true true", "form: true true"));
}

// Each error and warning that names its attribute is a diagnostic at it, however the customisation tells it.
TEST(PluginPlan, ACustomisationsDiagnosticsPointAtTheAttributesThatTheyName) {
  const Subject thing(
      {.schema = {{"zone", String().Optional()}, {"rule", ListOf(Block{{"name", String().Optional()}}).Optional()}},
       .customize_diff = Doing([](ResourceDiff& d) -> Status {
         d.Warn("zone will be refused", "set it back", "zone");
         d.Warn("anywhere");
         d.Report(Failure("Refused", "no").At("rule[1].name"));
         return Errorf("wrapped: {}", Error("bare").At("zone"));
       })});
  const tf::Outcome outcome = thing.Plan("null", R"({"zone": "y"})");
  std::vector<std::string> paths;
  for (const tf::Diagnostic& diagnostic : outcome.diagnostics.all()) paths.push_back(diagnostic.path.Text());
  EXPECT_THAT(paths, ElementsAre("zone", "", "rule.1.name", "zone"));
  EXPECT_EQ(outcome.diagnostics.all()[2].detail, "no");
}

// A warning leaves the plan as it would be without it, change or none, and reaches the user with it.
TEST(PluginPlan, CustomisationWarnsAndThePlanGoesOn) {
  const Subject thing({.schema = {{"zone", String().Optional()}, {"size", Int().Optional().ForceNew()}},
                       .customize_diff = Doing([](ResourceDiff& d) -> Status {
                         if (d.HasChange("zone")) d.Warn("zone will be refused", "set it back");
                         d.Warn("always");
                         return {};
                       })});
  constexpr std::string_view kPrior = R"({"id": "1", "zone": "z", "size": 1})";
  const struct {
    std::string prior, config, planned;
    std::vector<std::string> warnings;
    bool replaced;
  } cases[] = {
      {std::string(kPrior),
       R"({"zone": "y", "size": 1})",
       R"({"id": "1", "zone": "y", "size": 1})",
       {"zone will be refused", "always"},
       false},
      {std::string(kPrior),
       R"({"zone": "y", "size": 2})",
       R"({"id": "1", "zone": "y", "size": 2})",
       {"zone will be refused", "always"},
       true},
      {std::string(kPrior), R"({"zone": "z", "size": 1})", std::string(kPrior), {"always"}, false},
      {"null",
       R"({"zone": "y", "size": 1})",
       R"({"id": "?", "zone": "y", "size": 1})",
       {"zone will be refused", "always"},
       false},
  };
  for (const auto& [prior, config, planned, warnings, replaced] : cases) {
    const tf::Outcome outcome = thing.Plan(prior, config);
    EXPECT_EQ(Described(outcome.diagnostics), warnings) << config;
    EXPECT_FALSE(outcome.diagnostics.HasError()) << config;
    EXPECT_EQ(outcome.state, thing(planned)) << config;
    EXPECT_EQ(outcome.requires_replace.empty(), !replaced) << config;
  }
  EXPECT_EQ(thing.Plan(kPrior, R"({"zone": "y", "size": 1})").diagnostics.all()[0].detail, "set it back");
}

// A blank value is warned of where the apply sends it, by who refuses it: the create alone, the create and an update
// that changes it, or the create and every update that changes more than the time-outs, which sends the whole record.
TEST(PluginPlan, WarnsOfABlankValueWhereTheApplySendsIt) {
  using By = Attribute::BlankRefusedBy;
  const Subject thing({.schema = {{"changed", String().Optional().RefusesBlank()},
                                  {"whole", Int().Optional().RefusesBlank(By::kEveryUpdate)},
                                  {"first", String().Optional().RefusesBlank(By::kCreate)},
                                  {"note", String().Optional().Suppress(Fold)}},
                       .timeouts = {.update = 5min}});
  const auto warned = [](std::string_view key, std::string_view doer, std::string_view what) {
    return fmt::format(
        "The apply will refuse this value: {0}: it is {2} here, and the {1} takes only a value that is "
        "{3} at {0}",
        key, doer, what, what == "0" ? "not zero" : "not empty");
  };
  const std::string changed = warned("changed", "apply", "an empty text");
  const std::string whole = warned("whole", "apply", "0");
  const std::string first = warned("first", "create", "an empty text");
  constexpr std::string_view kBlank = R"({"id": "1", "changed": "", "whole": 0, "first": "", "note": "a"})";
  const struct {
    std::string prior, config;
    std::vector<std::string> warnings;
  } cases[] = {
      {"null", R"({"changed": "", "whole": 0, "first": ""})", {changed, first, whole}},
      {std::string(kBlank), R"({"changed": "", "whole": 0, "first": "", "note": "b"})", {whole}},
      {R"({"id": "1", "changed": "x", "whole": 0, "first": ""})",
       R"({"changed": "", "whole": 0, "first": ""})",
       {changed, whole}},
      {std::string(kBlank), R"({"changed": "", "whole": 0, "first": "", "note": "a"})", {}},
      // Neither a change that a suppressor hides nor one of the time-outs alone sends anything.
      {std::string(kBlank), R"({"changed": "", "whole": 0, "first": "", "note": "A"})", {}},
      {std::string(kBlank),
       R"({"changed": "", "whole": 0, "first": "", "note": "a", "timeouts": {"update": "7m"}})",
       {}},
  };
  for (const auto& [prior, config, warnings] : cases) {
    EXPECT_EQ(Described(thing.Plan(prior, config).diagnostics), warnings) << prior << config;
  }
  // Where a suppressor hides that a value every update sends was emptied, the update sends the stored one.
  const Subject kept({.schema = {{"whole", String().Optional().RefusesBlank(By::kEveryUpdate).Suppress(Emptied)},
                                 {"note", String().Optional()}}});
  EXPECT_THAT(kept.Plan(R"({"id": "1", "whole": "w", "note": "a"})", R"({"whole": "", "note": "b"})").diagnostics.all(),
              testing::IsEmpty());
  EXPECT_EQ(
      Described(kept.Plan(R"({"id": "1", "whole": "", "note": "a"})", R"({"whole": "", "note": "b"})").diagnostics),
      std::vector<std::string>{warned("whole", "apply", "an empty text")});
}

TEST(PluginPlan, AnEnvironmentDefaultSatisfiesRequired) {
  test::ScopedEnv env{{"THING_PORT", ""}, {"THING_MODE", std::nullopt}};
  const Subject thing({.schema = {{"port", Int().Required().EnvDefault("THING_PORT")},
                                  {"mode", String().Optional().EnvDefault("THING_MODE", "fast")}}});
  EXPECT_TRUE(thing->schema().block->members.back().optional);
  EXPECT_THAT(thing.Findings("{}"), ElementsAre("Missing required argument at port"));

  env.Set("THING_PORT", "eighty");
  EXPECT_THAT(thing.Findings("{}"), ElementsAre("Invalid default at port"));

  env.Set("THING_PORT", "80");
  EXPECT_THAT(thing.Findings("{}"), ElementsAre());
  EXPECT_EQ(thing.Plan("null", "{}").state, thing(R"({"id": "?", "port": 80, "mode": "fast"})"));
  EXPECT_EQ(thing.Plan("null", R"({"port": 0})").state["port"], 0);
}

// With work that doubled at each level this would never end.
TEST(PluginPlan, HandlesSetsNestedFiftyDeep) {
  const Block level{{"name", String().Optional().StateFunc(ToLower).ForceNew()},
                    {"note", String().Optional().Suppress(Fold)},
                    {"status", String().Optional().Computed()}};
  Block block = level;
  for (int i = 0; i < 50; ++i) block = level.With({{"child", SetOf(block).Optional()}});
  const auto nested = [](std::string json) {
    for (int i = 0; i < 50; ++i) json = fmt::format(R"({{"child": [{}, {{"name": "sibling"}}]}})", json);
    return json;
  };
  std::string leaf_key = "name";
  for (int i = 0; i < 50; ++i) leaf_key = "child.0." + leaf_key;
  std::string seen;
  const Subject thing({.schema = block, .update = Doing([&](ResourceData& d) {
                                          seen = d.String(leaf_key);
                                          return d.Set("child", d.Get("child"));
                                        })});

  const std::string prior = nested(R"({"name": "a", "status": "up"})");
  EXPECT_EQ(thing.Plan(prior, nested(R"({"name": "A"})")).state, thing(prior));
  EXPECT_EQ(thing.Plan(prior, nested(R"({"name": "B"})")).requires_replace.size(), 1);
  thing.Apply(prior, nested(R"({"name": "B"})"));
  EXPECT_EQ(seen, "B");
}

TEST(PluginPlan, LooksAtEachElementOfALargeSetAFewTimes) {
  constexpr int kSize = 500;
  int looks = 0;
  const auto by_key = [&](const Value& element) { return ++looks, element["key"].String(); };
  const Block entry{{"key", String().Required()}, {"status", String().Computed()}};
  const Subject thing({.schema = {{"entry", SetOf(entry).Optional().HashBy(by_key)}}});
  const auto entries = [](int first, std::string_view more) {
    std::vector<std::string> all;
    for (int i = first; i < first + kSize; ++i) all.push_back(fmt::format(R"({{"key": "k{}"{}}})", i, more));
    return fmt::format(R"({{"entry": [{}]}})", Join(all, ","));
  };

  const Value planned = thing.Plan(entries(0, R"(, "status": "up")"), entries(1, "")).state["entry"];
  EXPECT_EQ(std::ranges::count(planned.Elements(), true, &Value::IsWhollyKnown), kSize - 1);
  EXPECT_LT(looks, 10 * kSize);
}

}  // namespace
}  // namespace orbisk::plugin
