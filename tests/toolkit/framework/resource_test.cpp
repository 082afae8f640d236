// What the scenarios that Terraform plays do not reach: computed values inside blocks, and calls that fail half-way.
#include "toolkit/framework/resource.h"

#include <gmock/gmock.h>

namespace orbisk {

class Meta {};

namespace framework {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using tf::Value;

struct Rule {
  Attr<std::string> Key;
  Attr<int64_t> Port;
  Attr<std::string> Mode;

  // A port left out is taken from the stored block that the planned one is matched with, and stays
  // unknown where there is none. A mode left out becomes "fast", which counts when blocks are
  // matched.
  ATTRIBUTES(ATTRIBUTE(Key, "key").Required(), ATTRIBUTE(Port, "port").Optional().Computed().UseStateForUnknown(),
             ATTRIBUTE(Mode, "mode").Default("fast"));
};

// The error names no attribute itself; the framework has to add the path.
Status RefuseRoot(AttributePlan& name) { return name.plan == "root" ? Status(Error("reserved")) : Status(); }

struct Firewall {
  Attr<std::string> ID;
  Attr<std::string> Name;
  Set<std::string> Tags;
  Set<Rule> Rules;
  List<Rule> Steps;
  framework::Timeouts Timeouts;

  ATTRIBUTES(ATTRIBUTE(ID, "id").Computed(), ATTRIBUTE(Name, "name").Optional().Modify(RefuseRoot),
             ATTRIBUTE(Tags, "tags").Optional().Validate(NoNullElements), BLOCK(Rules, "rule").Required(),
             BLOCK(Steps, "step").RequiresReplace(), TIMEOUTS(Timeouts, {"create"}));
};

// Create never succeeds, so the Apply tests see what a failed create leaves in the state and in
// the diagnostics.
class FirewallResource final : public Resource<Firewall> {
  Status Create(const Context&, Firewall& plan) override {
    plan.ID = "1";
    // Comes after the ID is set and before either way of failing, so that both the panic and the
    // returned failure leave a state with the ID in it.
    KeepOnFailure(plan);
    Warn("slow");
    if (*plan.Name == "broken") Panic("out of range");
    return Failure("Create Failed", "never came up");
  }
  // Reached here only after a create that a stop cut short.
  Status Read(const Context& ctx, Firewall& state) override {
    // Fails if the read is handed the context that was stopped, so a successful read back shows
    // that it got another one.
    TRY(ctx.Err());
    if (*state.Name == "unreadable") return Failure("Read Failed", "gone quiet");
    // A value that no plan here holds, so its presence in the state proves that the read ran.
    state.Tags = std::vector<std::string>{"read back"};
    return {};
  }
  Status Delete(const Context&, const Firewall&) override { return {}; }
  Status ModifyPlan(const Context&, const Firewall* state, Firewall& plan) override {
    // There is no state when the object is being created, and then there is no name to compare
    // with. The last argument becomes the path of the warning.
    if (state && state->Name != plan.Name) Warn("the apply will refuse a new name", "keep the old one", "name");
    return {};
  }
};

class FrameworkResource : public testing::Test {
 protected:
  tf::Outcome Plan(const Firewall& prior, const Firewall& config) const {
    // The configuration also serves as the planned value, so whatever the plan takes from the
    // prior state is the work of the code under test.
    return type_->Plan(Context(), {.prior = ToValue(prior), .planned = ToValue(config), .config = ToValue(config)}, {});
  }

  std::vector<std::string> Findings(const Value& config) const { return Texts(type_->Validate(config)); }

  static std::vector<std::string> Texts(const tf::Diagnostics& diagnostics) {
    std::vector<std::string> texts;
    // A finding without a path starts with the bare colon, as in ": slow".
    for (const tf::Diagnostic& it : diagnostics.all()) texts.push_back(it.path.Text() + ": " + it.summary);
    return texts;
  }

  const std::unique_ptr<const tf::ResourceType> type_ = Register<FirewallResource>("firewall").build();
  const Attr<int64_t> unknown_port_ = Attr<int64_t>::Unknown();
};

TEST_F(FrameworkResource, BlocksOfASetFindTheirStoredValuesInAnyOrder) {
  const Firewall stored{.ID = "1", .Rules = {{{"a", 1, "fast"}, {"a", 2, "fast"}, {"b", 3, "slow"}}}};
  // The bare "a" comes before "a" with port 1, yet must not claim port 1: the exact match takes
  // it, and the bare block gets the port 2 that is left. "b" finds its port 3 by key and mode.
  EXPECT_EQ(Plan(stored, {.Rules = {{{"b", {}, "slow"}, {"a"}, {"a", 1}}}}).state, ToValue(stored));
  EXPECT_EQ(Plan(stored, {.Rules = {{{"b", {}, "slow"}, {"a"}, {"a", 2}}}}).state, ToValue(stored));

  // "b" without a mode becomes "fast" and no longer matches the stored "slow" one, so its port is
  // unknown. That is a real change, which makes the computed id unknown too.
  const Value changed = Plan(stored, {.Rules = {{{"b"}, {"a", 2}, {"a"}}}}).state;
  EXPECT_TRUE(changed["id"].IsUnknown());
  EXPECT_EQ(changed["rule"], ToValue(Set<Rule>({{"a", 1, "fast"}, {"a", 2, "fast"}, {"b", unknown_port_, "fast"}})));
}

TEST_F(FrameworkResource, ALargeSetIsPlannedInLinearTime) {
  Firewall stored{.ID = "1"};
  // With one key and mode for all, only the port tells the blocks apart, and comparing every pair
  // would take up to 400 million comparisons.
  for (int64_t port = 0; port < 20'000; ++port) stored.Rules.Mutable().emplace_back(Rule{"same", port, "fast"});
  Firewall config{.Rules = stored.Rules};
  std::ranges::reverse(config.Rules.Mutable());
  const auto start = std::chrono::steady_clock::now();
  // EXPECT_TRUE keeps a failure from printing both values with their 20,000 blocks.
  EXPECT_TRUE(Plan(stored, config).state == ToValue(stored));
  EXPECT_LT(std::chrono::steady_clock::now() - start, 60s);
}

TEST_F(FrameworkResource, ABlockIsComparedAfterTheModifiersInsideIt) {
  const Firewall stored{.ID = "1", .Steps = {{{"a", 1, "fast"}}}};
  // The configured step has neither port nor mode. Once these are filled in from the state and the
  // default it equals the stored one, so only the name changes and nothing is replaced.
  EXPECT_THAT(Plan(stored, {.Name = "new", .Steps = {{Rule{"a"}}}}).requires_replace, IsEmpty());

  const tf::Outcome longer = Plan(stored, {.Steps = {{Rule{"a"}, Rule{"b"}}}});
  // The path is that of the whole block, not of the element that was added.
  EXPECT_THAT(longer.requires_replace, ElementsAre(tf::Path().Attribute("step")));
  EXPECT_EQ(longer.state["step"], ToValue(List<Rule>({{"a", 1, "fast"}, {"b", unknown_port_, "fast"}})));

  EXPECT_TRUE(Plan(stored, {.Steps = List<Rule>::Unknown()}).state["step"].IsUnknown());
}

TEST_F(FrameworkResource, AModifiersFailurePointsAtItsAttribute) {
  EXPECT_THAT(Texts(Plan({}, {.Name = "root"}).diagnostics), ElementsAre("name: reserved"));
}

TEST_F(FrameworkResource, AWarningOfModifyPlanLeavesThePlanAsItWas) {
  const Firewall stored{.ID = "1", .Name = "old", .Rules = {{{"a", 1, "fast"}}}};
  // Repeats the stored ID and rules so that the name is the only difference.
  const tf::Outcome renamed = Plan(stored, {.ID = "1", .Name = "new", .Rules = stored.Rules});
  EXPECT_THAT(Texts(renamed.diagnostics), ElementsAre("name: the apply will refuse a new name"));
  EXPECT_EQ(renamed.diagnostics.all()[0].detail, "keep the old one");
  EXPECT_FALSE(renamed.diagnostics.HasError());
  EXPECT_EQ(renamed.state["name"], Value("new"));
  EXPECT_THAT(Plan(stored, stored).diagnostics.all(), IsEmpty());
}

TEST_F(FrameworkResource, ValidationReachesEveryDepthAndWaitsForUnknowns) {
  // The baseline without findings; each case below replaces one member of it.
  const Value valid = ToValue(Firewall{.Rules = {{Rule{"a"}}}});
  EXPECT_THAT(Findings(valid), IsEmpty());
  // An unknown block may still turn out to have elements, so it is not reported as missing, while
  // the empty set below is.
  EXPECT_THAT(Findings(valid.With("rule", Value::Unknown())), IsEmpty());
  EXPECT_THAT(Findings(valid.With("rule", Value::Set({}))), ElementsAre("rule: Missing Required Block"));
  // Both faults of the one element are reported, each under its index in the list.
  EXPECT_THAT(Findings(valid.With("step", Value::List({Value::Object({{"port", 1.5}})}))),
              ElementsAre("step.0.key: Missing Required Attribute", "step.0.port: Invalid Integer"));
  EXPECT_THAT(Findings(valid.With("tags", Value::Set({"a", Value()}))), ElementsAre("tags: Null Element"));
  EXPECT_THAT(Findings(valid.With("timeouts", Value::Object({{"create", "soon"}}))),
              ElementsAre("timeouts.create: Invalid Timeout"));
}

TEST_F(FrameworkResource, AFailedCreateStoresWhatWasKeptWithoutUnknowns) {
  // The unknown port stands for what the create would have found out. As it fails first, the
  // stored port is null.
  const Value planned = ToValue(Firewall{.Rules = {{{"a", unknown_port_, "fast"}}}});
  const tf::Outcome outcome = type_->Apply(Context(), {.planned = planned}, {});
  EXPECT_EQ(outcome.state, ToValue(Firewall{.ID = "1", .Rules = {{{"a", {}, "fast"}}}}));
  EXPECT_THAT(Texts(outcome.diagnostics), ElementsAre(": slow", ": Create Failed"));
  EXPECT_EQ(outcome.diagnostics.all().back().detail, "never came up");

  const tf::Outcome thrown = type_->Apply(Context(), {.planned = planned.With("name", "broken")}, {});
  // A panic is turned into a diagnostic, and the state kept before it survives.
  EXPECT_EQ(thrown.state["id"], "1");
  EXPECT_THAT(Texts(thrown.diagnostics), ElementsAre(": slow", ": out of range"));
}

TEST_F(FrameworkResource, ACreateCutShortByAStopKeepsWhatWasKept) {
  const Value planned = ToValue(Firewall{.Rules = {{{"a", unknown_port_, "fast"}}}});
  std::stop_source stop;
  // The stop comes before the apply starts, but Create does not look at its context and still gets
  // as far as keeping the plan.
  stop.request_stop();
  const Context stopped = Context().WithCancel(stop.get_token());

  const tf::Outcome read = type_->Apply(stopped, {.planned = planned}, {});
  EXPECT_EQ(read.state, ToValue(Firewall{.ID = "1", .Tags = {{"read back"}}, .Rules = {{{"a", {}, "fast"}}}}));
  // Once the read back succeeds, the failure that Create returned is no longer reported; the
  // warning is.
  EXPECT_THAT(Texts(read.diagnostics), ElementsAre(": slow"));

  const tf::Outcome unread = type_->Apply(stopped, {.planned = planned.With("name", "unreadable")}, {});
  EXPECT_EQ(unread.state, ToValue(Firewall{.ID = "1", .Name = "unreadable", .Rules = {{{"a", {}, "fast"}}}}));
  EXPECT_THAT(Texts(unread.diagnostics), ElementsAre(": slow", ": Creation interrupted"));
  // The detail names the attribute that held an unknown, and gives both the create's failure and
  // the read's.
  EXPECT_THAT(unread.diagnostics.all().back().detail,
              testing::AllOf(testing::HasSubstr("Not yet known, until the next plan reads it: rule."),
                             testing::HasSubstr("Create Failed: never came up"), testing::HasSubstr("gone quiet")));
}

}  // namespace
}  // namespace framework
}  // namespace orbisk
