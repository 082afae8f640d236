/*
 * Drives resources and data sources built from callbacks through plan, apply, read, import and
 * upgrade, and checks the state and diagnostics that come out. A Subject wraps a resource and
 * takes prior state and configuration as JSON, where a prior of "null" means a create. Many
 * callbacks return an error on purpose, to carry a result out or to prove that they ran. The tests
 * centre on what is stored when a callback fails, panics or is stopped.
 */
#include "base/text.h"
#include "tests/toolkit/plugin/subject.h"

namespace orbisk::plugin {
namespace {

using testing::ElementsAre;

Block Plain() { return {{"name", String().Optional()}, {"status", String().Computed()}}; }

TEST(PluginApply, SetRefusesWhatTheSchemaDoesNotHave) {
  const Block rule{{"ports", SetOf(Int()).Optional()}};
  // Wraps the member in a list of one object, hence the index 0 in the expected paths.
  const auto one_rule = [](Value::Member member) { return Value::List({Value::Object({std::move(member)})}); };
  // Each case is a key, the value to set and the message expected. In the last, 1 is a whole
  // number and passes, so the path points at index 1, where 1.5 is.
  const std::tuple<std::string, Value, std::string> cases[] = {
      {"other", 1, "other: no such attribute"},
      {"name", 1, "name: expected a string"},
      {"rule", "text", "rule: expected a list"},
      {"rule", one_rule({"port", 1}), "rule.0.port: no such attribute"},
      {"rule", one_rule({"ports", Value::List({1, 1.5})}), "rule.0.ports.1: expected a whole number"},
  };
  for (const auto& [key, value, message] : cases) {
    // The callback returns what Set returns, so a refusal comes out as the diagnostic of the
    // apply.
    const Subject thing({.schema = Plain().With({{"rule", ListOf(rule).Optional()}}),
                         .create = Doing([&](ResourceData& d) { return d.Set(key, value); })});
    EXPECT_THAT(Described(thing.Apply("null", "{}").diagnostics), ElementsAre(message));
  }
}

TEST(PluginApply, ReadsKeysPastTheEndAsZeroAndUndeclaredOnesAsNull) {
  const Subject thing({.schema = {{"rule", ListOf(Plain()).Optional()}, {"tags", MapOf(String()).Optional()}},
                       .create = Doing([](ResourceData& d) {
                         // The list has one element, so index 1 is past its end and reads as an
                         // element of zero values; GetOk below tells it from a real one.
                         EXPECT_EQ(d.Get("rule.1"), Value::Object({{"name", ""}, {"status", ""}}));
                         EXPECT_TRUE(d.GetOk("rule.0"));
                         EXPECT_FALSE(d.GetOk("rule.1"));
                         // The key of the map entry itself contains a dot: all that follows
                         // "tags." is taken as one key.
                         EXPECT_EQ(d.Get("tags.a.b"), "dotted");
                         EXPECT_EQ(d.Get("rule.0.other"), Value());
                         EXPECT_EQ(d.Get("rule.first"), Value());
                         // Shows that the callback ran; without it, the checks inside could be
                         // skipped unnoticed.
                         return Error("ran");
                       })});
  const tf::Outcome outcome = thing.Apply("null", R"({"rule": [{}], "tags": {"a.b": "dotted"}})");
  EXPECT_THAT(Described(outcome.diagnostics), ElementsAre("ran"));
}

TEST(PluginApply, ReadsTheConfiguredTextOfChangedSetElementsOnly) {
  Value seen;
  // StateFunc sets the stored form of an element, here its lower case, while the configuration may
  // spell it otherwise.
  const Subject thing({.schema = {{"hosts", SetOf(String().StateFunc(ToLower)).Optional()}},
                       .update = Doing([&](ResourceData& d) { return seen = d.Get("hosts"), Status(); })});
  const tf::Outcome outcome = thing.Apply(R"({"id": "1", "hosts": ["old"]})", R"({"hosts": ["New", "OLD"]})");
  // "OLD" is stored as "old", which the prior state already has, so it reads as stored. "New" is
  // an addition and reads as it was configured. The state below holds both in lower case.
  EXPECT_EQ(seen, Value::Set({"old", "New"}));
  EXPECT_EQ(outcome.state["hosts"], Value::Set({"old", "new"}));
}

TEST(PluginApply, ACreateThatPanicsKeepsItsId) {
  const Subject thing({.schema = Plain(), .create = Doing([](ResourceData& d) -> Status {
                                            // Must come before the panic: the ID is what tells
                                            // that an object exists and has to be stored.
                                            d.SetId("1");
                                            Panic("broken invariant");
                                          })});
  const tf::Outcome outcome = thing.Apply("null", R"({"name": "a"})");
  EXPECT_THAT(Described(outcome.diagnostics), ElementsAre("broken invariant"));
  EXPECT_EQ(outcome.state, thing(R"({"id": "1", "name": "a"})"));
}

// A stop that cuts a create short once its object exists keeps the object untainted, read back where that can still be
// done; a time-out or any other failure still fails the create.
TEST(PluginApply, ACreateCutShortByAStopKeepsItsObject) {
  struct Case {
    std::string name;
    // If false, the context has a deadline that has already passed instead of a stop.
    bool stop;
    bool readable;
    std::vector<std::string> diagnostics;
    std::string_view state;
  };
  // In the last case a read would work, yet the state has no status or version: a time-out is not
  // followed by a read back.
  const Case cases[] = {
      {"read back", true, true, {"made with a caveat"}, R"({"id": "1", "name": "a", "status": "live", "version": 3})"},
      {"not read back", true, false, {"made with a caveat", "Creation interrupted"}, R"({"id": "1", "name": "a"})"},
      {"timed out", false, true, {"made with a caveat", "context deadline exceeded"}, R"({"id": "1", "name": "a"})"},
  };
  for (const Case& it : cases) {
    std::stop_source stop;
    const Subject thing({.schema = Plain().With({{"version", Int().Computed()}}),
                         .create = [&](const Context& ctx, ResourceData& d, const Meta&) -> Status {
                           d.SetId("1");
                           d.Warn("made with a caveat", "");
                           // Requested only after the ID is set, so the stop arrives when the
                           // object already exists.
                           if (it.stop) stop.request_stop();
                           return ctx.Err();
                         },
                         .read = [&](const Context& ctx, ResourceData& d, const Meta&) -> Status {
                           // Would fail at once under the stopped context, so the "read back" case
                           // also shows that the read is given one that still runs.
                           TRY(ctx.Err());
                           if (!it.readable) return Error("unreachable");
                           TRY(d.Set("status", "live"));
                           return d.Set("version", 3);
                         }});
    const Context ctx = it.stop ? Context().WithCancel(stop.get_token()) : Context().WithTimeout(Duration::zero());
    // Plans first and then applies by hand, because the apply needs a context of its own.
    const tf::Outcome outcome = thing->Apply(
        ctx, {thing("null"), thing.Plan("null", R"({"name": "a"})").state, thing(R"({"name": "a"})")}, Meta());
    EXPECT_THAT(Described(outcome.diagnostics), testing::ElementsAreArray(it.diagnostics)) << it.name;
    // An interrupted creation is told as a warning, so only the time-out counts as an error.
    EXPECT_EQ(outcome.diagnostics.HasError(), !it.stop) << it.name;
    EXPECT_EQ(outcome.state, thing(it.state)) << it.name;
    // Holds for the second case alone. Its detail names the computed attributes left without a
    // value, and both the reason for the stop and that of the failed read.
    if (!it.readable) {
      EXPECT_THAT(outcome.diagnostics.all().back().detail,
                  testing::AllOf(testing::HasSubstr("Not yet known, until the next plan reads it: status, version."),
                                 testing::HasSubstr("context canceled"), testing::HasSubstr("unreachable")))
          << it.name;
    }
  }
}

TEST(PluginApply, ReportedErrorsFailAnUpdateAndNeverLoseTheObject) {
  const Subject thing({.schema = Plain(), .update = Doing([](ResourceData& d) {
                                            // Reported errors are collected, so the update fails
                                            // although the callback returns success, and both
                                            // appear in the order of the calls.
                                            d.Report(Error("first"));
                                            d.Report(Failure("second", "its detail").At("name"));
                                            // Clearing the ID would otherwise say that the object
                                            // is gone; after an error, the prior state is kept
                                            // whole, with name "a" and not the planned "b".
                                            d.SetId("");
                                            return Status();
                                          })});
  constexpr std::string_view kPrior = R"({"id": "1", "name": "a"})";
  const tf::Outcome outcome = thing.Apply(kPrior, R"({"name": "b"})");
  ASSERT_THAT(Described(outcome.diagnostics), ElementsAre("first", "second at name"));
  EXPECT_EQ(outcome.diagnostics.all().back().detail, "its detail");
  EXPECT_EQ(outcome.state, thing(kPrior));
}

TEST(PluginApply, AnIdPlannedUnknownSurvivesAnUpdateThatSetsNone) {
  // The plan makes the id unknown and the update never sets it, so the apply has to fall back on
  // the prior one.
  const Subject thing({.update = Doing([](ResourceData&) { return Status(); }),
                       .customize_diff = Doing([](ResourceDiff& d) { return d.SetNewComputed("id"); })});
  EXPECT_EQ(thing.Apply(R"({"id": "1"})", "{}").state["id"], "1");
}

// A plan may foresee a set's elements by their identity alone. What it leaves out is unknown until the create reads
// it, and what the create reads is what is stored.
TEST(PluginApply, WhatACreateWritesWinsOverWhatThePlanForesaw) {
  const Block challenge{{"domain", String().Computed()}, {"path", String().Computed()}};
  // With this identity, an element planned without its path and one read with it are the same
  // element.
  const auto by_domain = [](const Value& it) { return it["domain"].String(); };
  // The create captures this by reference, so assigning to it later changes what the next create
  // writes.
  Value read = Value::Set({Value::Object({{"domain", "a.example"}, {"path", "/a"}}),
                           Value::Object({{"domain", "b.example"}, {"path", "/b"}})});
  // The two sets differ only in HashBy, so the same outcome is asked for with an identity of its
  // own and without.
  const Subject thing({.schema = {{"name", String().Optional()},
                                  {"challenges", SetOf(challenge).Computed().HashBy(by_domain)},
                                  {"plain", SetOf(challenge).Computed()}},
                       .create = Doing([&](ResourceData& d) -> Status {
                         d.SetId("1");
                         TRY(d.Set("challenges", read));
                         return d.Set("plain", read);
                       }),
                       .customize_diff = Doing([](ResourceDiff& d) -> Status {
                         const auto foreseen = Value::Set(
                             {Value::Object({{"domain", "a.example"}}), Value::Object({{"domain", "b.example"}})});
                         TRY(d.SetNew("challenges", foreseen));
                         return d.SetNew("plain", foreseen);
                       })});
  const Value planned = thing.Plan("null", R"({"name": "n"})").state;
  for (const char* key : {"challenges", "plain"}) {
    ASSERT_EQ(planned[key].Size(), 2u) << key;
    EXPECT_EQ(planned[key][0]["domain"], "a.example") << key;
    // The plan gave only the domain; the missing path is unknown rather than null.
    EXPECT_TRUE(planned[key][0]["path"].IsUnknown()) << key;
  }

  const tf::Outcome outcome = thing.Apply("null", R"({"name": "n"})");
  ASSERT_FALSE(outcome.diagnostics.HasError());
  // Exactly the two elements read: those foreseen are replaced, not joined by the ones read.
  EXPECT_EQ(outcome.state["challenges"], read);
  EXPECT_EQ(outcome.state["plain"], read);
  // An empty set written by the create also wins over the two elements that were planned.
  read = Value::Set({});
  const tf::Outcome none = thing.Apply("null", R"({"name": "n"})");
  EXPECT_EQ(none.state["challenges"], read);
  EXPECT_EQ(none.state["plain"], read);
}

TEST(PluginApply, MissingCallbacksNeverPretendToHaveWorked) {
  const Subject thing({.schema = Plain()});
  const tf::Outcome updated = thing.Apply(R"({"id": "1", "name": "a"})", R"({"name": "b"})");
  EXPECT_TRUE(updated.diagnostics.HasError());
  // With no update to carry it out, the new name must not reach the state.
  EXPECT_EQ(updated.state["name"], "a");
  EXPECT_TRUE(thing->Import(Context(), "1", Meta()).diagnostics.HasError());
}

TEST(PluginApply, TheToolkitsTimeoutsBlockIsCheckedAndChangesWithoutAnUpdate) {
  // The callback returns its time limit as an error, which shows both whether it was called and
  // which limit it got.
  const Subject thing({.schema = Plain(),
                       .update = Doing([](ResourceData& d) { return Error(FormatDuration(d.Timeout())); }),
                       .timeouts = {.update = 5min, .fallback = 9min}});
  EXPECT_THAT(thing.Findings(R"({"timeouts": {"update": "soon"}})"), ElementsAre(testing::EndsWith("timeouts.update")));

  // Only the timeouts block changes. No diagnostic means that the callback was not called, and the
  // new value is stored all the same.
  const tf::Outcome alone = thing.Apply(R"({"id": "1"})", R"({"timeouts": {"update": "7m"}})");
  EXPECT_THAT(Described(alone.diagnostics), ElementsAre());
  EXPECT_EQ(alone.state.At("timeouts.update"), "7m");

  // The new name does call the update. The configuration sets only the default, and the 5 minutes
  // declared for updates win over its 7 as well as over the fallback of 9.
  const tf::Outcome renamed = thing.Apply(R"({"id": "1"})", R"({"name": "b", "timeouts": {"default": "7m"}})");
  EXPECT_THAT(Described(renamed.diagnostics), ElementsAre("5m0s"));
}

TEST(PluginApply, UpgradesFromTheStoredVersionOn) {
  // Each upgrader appends its letter to the name, so the result spells out which ones ran and in
  // what order.
  const auto noting = [](std::string note) {
    return [note](Json& attributes) { return attributes.Set("name", attributes["name"].String() + note), Status(); };
  };
  const Subject thing({.upgraders = {noting("a"), noting("b"), noting("c")}});
  EXPECT_EQ(thing->schema().version, 3);
  // The upgrader at index n leads from version n to n + 1, so starting at 1 skips "a" and runs "b"
  // and then "c". Three upgraders make the current version 3.
  EXPECT_EQ((*thing->Upgrade(1, Json::Object()))["name"].String(), "bc");
}

TEST(PluginApply, ALargeTextIsSharedFromConfigurationToState) {
  const char* offered = nullptr;
  // Notes where the text offered to it lies, and returns false so that the difference is not
  // suppressed.
  const auto noting = [&](const Difference& d) { return offered = d.new_text.data(), false; };
  const Subject thing({.schema = {{"name", String().Optional().Suppress(noting)}},
                       .update = Doing([](ResourceData& d) { return d.Set("name", d.Get("name")); })});
  const Value prior = thing(R"({"id": "1", "name": "a"})");
  // 2 << 20 is 2,097,152 characters, long enough for a copy at each step to matter.
  const Value config = thing("{}").With("name", std::string(2 << 20, 'x'));
  const Value planned = thing->Plan(Context(), {prior, config, config}, Meta()).state;
  const Value state = thing->Apply(Context(), {prior, planned, config}, Meta()).state;
  // Compares addresses, not contents. EXPECT_EQ on the pointers would print the whole text on
  // failure.
  EXPECT_TRUE(offered == config["name"].String().data());
  EXPECT_TRUE(state["name"].String().data() == config["name"].String().data());
}

TEST(PluginDataSource, KeepsAnIdOfItsOwnSchema) {
  // Each case is the attribute, the configuration, the ID that the read sets, if any, and the id
  // expected. SetId takes text, so "8" has to become the number 8 that the schema asks for.
  const std::tuple<Attribute, std::string, std::string, Value> cases[] = {
      {String().Required(), R"({"id": "given"})", "", "given"},
      {Int().Required(), R"({"id": 7})", "", 7},
      {Int().Computed(), "{}", "8", 8},
  };
  for (const auto& [attribute, config, id, expected] : cases) {
    const auto read = Doing([&](ResourceData& d) { return id.empty() ? Status() : (d.SetId(id), Status()); });
    const auto type =
        Register("thing", [&] { return DataSource{.schema = {{"id", attribute}}, .read = read}; }).build();
    EXPECT_EQ(type->Read(Context(), ValueUnder(type->schema(), config), Meta()).state["id"], expected);
  }
}

// Written out, this schema would have 2^60 entries.
TEST(PluginDataSource, NeverExpandsSharedBlocks) {
  Block shape{{"mode", String().Optional().Default("fast")}};
  // Each pass refers to the block before it twice, so 60 passes add only two attributes each as
  // long as that block is shared.
  for (int i = 0; i < 60; ++i) shape = {{"left", ListOf(shape).Optional()}, {"right", SetOf(shape).Optional()}};
  // The "#" at the end of a key reads the number of elements, here the one under "right", which
  // becomes the id "1".
  const auto read = Doing([](ResourceData& d) { return d.SetId(d.Get("left.0.right.#").Text()), Status(); });
  const auto type = Register("thing", [&] { return DataSource{.schema = shape, .read = read}; }).build();
  const Value config = ValueUnder(type->schema(), R"({"left": [{"right": [{}]}]})");
  EXPECT_THAT(Described(type->Validate(config)), ElementsAre());
  EXPECT_EQ(type->Read(Context(), config, Meta()).state["id"], "1");
}

}  // namespace
}  // namespace orbisk::plugin
