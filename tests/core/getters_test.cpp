/*
 * Checks how a resource's data is read and written, from inside the update of a throwaway
 * resource. A test gives WithConfig or InUpdate some values and a lambda; they register the
 * resource, apply a change to it and run the lambda as its update callback. There the typed
 * getters, the raw configuration and the setters all work on the same ResourceData, so their
 * answers can be compared. The suppressor test uses that object only to fill in an argument.
 */
#include "core/getters.h"

#include <gmock/gmock.h>

#include "core/meta.h"
#include "core/setters.h"
#include "core/suppressors.h"
#include "toolkit/plugin/resource.h"

namespace orbisk {
namespace {

using namespace plugin;
using testing::ElementsAre;
using tf::Value;

// Runs the check as the update of a resource. What the prior state or the configuration leaves out is null.
void InUpdate(const Value& prior, const Value& config, std::function<void(ResourceData&)> check) {
  // Static, so that both lambdas below reach it without a capture, which keeps `define`
  // convertible to a plain function pointer. All calls share this one slot, so two of them must
  // not run at the same time.
  static std::function<void(ResourceData&)> pending;
  pending = std::move(check);
  const auto define = [] {
    // A set and a list inside a list element, so that dotted keys such as `rule.0.tags.0` and
    // `rule.0.option.0.on` have something to lead through.
    const Block rule{{"name", String().Optional()},
                     {"tags", SetOf(String()).Optional()},
                     {"option", ListOf({{"on", Bool().Optional()}}).Optional()}};
    return Resource{.schema = {{"name", String().Optional()},
                               {"alias", String().Optional()},
                               {"count", Int().Optional()},
                               {"weight", Float().Optional()},
                               {"enabled", Bool().Optional()},
                               {"names", ListOf(String()).Optional()},
                               {"ports", ListOf(Int()).Optional()},
                               {"tags", SetOf(String()).Optional()},
                               {"zones", SetOf(String()).Optional()},
                               {"labels", MapOf(String()).Optional()},
                               {"rule", ListOf(rule).Optional()}},
                    .update = [](const Context&, ResourceData& d, const Meta&) {
                      // Empties the slot before the check runs. An empty slot after the apply is
                      // thus the proof that the update was called, which the expectation at the
                      // end relies on.
                      std::exchange(pending, nullptr)(d);
                      return Status();
                    }};
  };
  // The same id before and after makes this an object that exists and stays, so the apply is an
  // update and neither a create nor a destroy. That holds even when nothing else differs, as with
  // `WithConfig({})`.
  const tf::Change change{.prior = prior.With("id", "1"), .planned = config.With("id", "1"), .config = config};
  Register("orbisk_thing", define).build()->Apply(Context(), change, Meta(nullptr, {}, ""));
  EXPECT_FALSE(pending) << "the update never ran";
}

// The prior state holds no attributes, so any value that a check finds can only come from the
// configuration.
void WithConfig(std::vector<Value::Member> config, std::function<void(ResourceData&)> check) {
  InUpdate(Value::Object({}), Value::Object(std::move(config)), std::move(check));
}

// The text of a failure that wraps the sentinel.
template <class T>
std::string Refusal(const Result<T>& result, const Sentinel& sentinel) {
  // No test expects the fallback text, so one comparison checks both the kind of failure and its
  // message.
  return result.Is(sentinel) ? result.error().Text() : "no such failure";
}

// Leaves out `alias`, `zones` and `rule`. The test of alternatives needs the first two unset, so
// adding them here would break it.
std::vector<Value::Member> Filled() {
  return {{"name", "a"},
          {"count", 3},
          {"weight", 2.5},
          {"enabled", true},
          {"names", Value::List({"x", "y"})},
          {"ports", Value::List({80})},
          {"tags", Value::Set({"t"})},
          {"labels", Value::Object({{"k", "v"}})}};
}

TEST(Getters, GiveAValueOfTheirType) {
  WithConfig(Filled(), [](ResourceData& d) {
    EXPECT_EQ(GetStringValue("name", d).ValueOr(""), "a");
    EXPECT_EQ(GetIntValue("count", d).ValueOr(0), 3);
    EXPECT_EQ(GetFloat64Value("weight", d).ValueOr(0), 2.5);
    EXPECT_TRUE(GetBoolValue("enabled", d).ValueOr(false));
    EXPECT_THAT(GetListValue("ports", d)->Ints(), ElementsAre(80));
    EXPECT_THAT(GetSetValue("tags", d)->Strings(), ElementsAre("t"));
    EXPECT_EQ((*GetMapValue("labels", d))["k"].String(), "v");
    EXPECT_THAT(*GetTypedListValue("names", d), ElementsAre("x", "y"));
  });
}

TEST(Getters, NameTheKeyAndTheTypeThatTheyWanted) {
  WithConfig(Filled(), [](ResourceData& d) {
    const std::string wrong = "value must be of the specified type: ";
    EXPECT_EQ(Refusal(GetStringValue("", d), ErrEmptyKey), "provided key cannot be empty: ");
    // A key that the schema lacks gives the same sentinel as a declared key without a value.
    EXPECT_EQ(Refusal(GetStringValue("undeclared", d), ErrAttributeAbsent), "value not found: undeclared");
    EXPECT_EQ(Refusal(GetStringValue("count", d), ErrInvalidType), wrong + R"(count, "string")");
    EXPECT_EQ(Refusal(GetIntValue("weight", d), ErrInvalidType), wrong + R"(weight, "int")");
    EXPECT_EQ(Refusal(GetBoolValue("name", d), ErrInvalidType), wrong + R"(name, "bool")");
    EXPECT_EQ(Refusal(GetSetValue("names", d), ErrInvalidType), wrong + R"(names, "set")");
    // `ports` is a list, so here it is the element 80 that has the wrong type, and the message
    // names the type wanted of the elements.
    EXPECT_EQ(Refusal(GetTypedListValue("ports", d), ErrInvalidType), wrong + R"(ports, "string")");
  });
}

TEST(Getters, OnlyTheRawConfigurationTellsZeroFromUnset) {
  // All three are written in the configuration, yet through ResourceData the getters report them
  // as absent, because each holds the zero of its type.
  WithConfig({{"name", ""}, {"count", 0}, {"names", Value::List({})}}, [](ResourceData& d) {
    EXPECT_TRUE(GetStringValue("name", d).Is(ErrAttributeAbsent));
    EXPECT_TRUE(GetIntValue("count", d).Is(ErrAttributeAbsent));
    EXPECT_TRUE(GetListValue("names", d).Is(ErrAttributeAbsent));
    // Booleans are the exception: an unset one reads as false and not as absent. The fallback is
    // true, so a failure could not pass for that answer.
    EXPECT_FALSE(GetBoolValue("enabled", d).ValueOr(true));

    const RawConfig raw(d);
    EXPECT_EQ(GetStringValue("name", raw).ValueOr("missing"), "");
    EXPECT_EQ(GetIntValue("count", raw).ValueOr(-1), 0);
    EXPECT_TRUE(GetListValue("names", raw).ok());
    EXPECT_TRUE(GetBoolValue("enabled", raw).Is(ErrAttributeAbsent));
  });
}

TEST(Getters, AlternativesArePassedOverOnlyWhenMissing) {
  WithConfig(Filled(), [](ResourceData& d) {
    EXPECT_EQ(ResolveKeyStringState(d, "name", "alias").ValueOr(""), "a");
    // `alias` is unset, so the second key answers. When neither has a value, as below, the failure
    // names the last key tried.
    EXPECT_EQ(ResolveKeyStringState(d, "alias", "name").ValueOr(""), "a");
    EXPECT_EQ(Refusal(ResolveKeyStringState(d, "alias", "other"), ErrAttributeAbsent), "value not found: other");
    // `count` has a value of the wrong type, which ends the search even though `name` would have
    // answered.
    EXPECT_TRUE(ResolveKeyStringState(d, "count", "name").Is(ErrInvalidType));

    // The result carries the key that was found along with its value. `count` comes after the hit
    // and does no harm here, though placed first it fails the call, as the last expectation shows.
    EXPECT_EQ(*GetExactlyOneOf(d, {"zones", "tags", "count"}), Value::Member("tags", Value::Set({"t"})));
    EXPECT_EQ(Refusal(GetExactlyOneOf(d, {"zones"}), ErrAttributeAbsent), "value not found");
    EXPECT_TRUE(GetExactlyOneOf(d, {"count", "tags"}).Is(ErrInvalidType));
  });
}

TEST(Getters, OrZeroForgivesAbsenceAlone) {
  WithConfig({{"name", "a"}, {"count", 0}}, [](ResourceData& d) {
    EXPECT_EQ(OrZero(GetStringValue("name", d)).ValueOr(""), "a");
    // The getter reports 0 as absent and OrZero turns that back into 0; a failure would have shown
    // as -1.
    EXPECT_EQ(OrZero(GetIntValue("count", d)).ValueOr(-1), 0);
    EXPECT_EQ(OrZero(GetStringValue("alias", d)).ValueOr("failed"), "");
    EXPECT_THAT(OrZero(GetSetValue("tags", d))->Strings(), ElementsAre());
    EXPECT_TRUE(OrZero(GetIntValue("name", d)).Is(ErrInvalidType));
    EXPECT_TRUE(OrZero(GetStringValue("", d)).Is(ErrEmptyKey));
  });
}

TEST(RawConfig, FollowsDottedKeysAndLoosensWhatItFinds) {
  const Value rule = Value::Object({{"name", "r"}, {"tags", Value::Set({"t"})}, {"option", Value::List({})}});
  WithConfig({{"rule", Value::List({rule})},
              {"labels", Value::Object({{"k", "v"}})},
              {"names", Value::List({"x", Value::Unknown()})},
              {"ports", Value::List({})}},
             [](ResourceData& d) {
               // What `rule` looks like when read raw: the set has become a list and the empty
               // nested list null. An empty list at the top level, such as `ports`, stays an empty
               // list.
               const Value loose = Value::Object({{"name", "r"}, {"tags", Value::List({"t"})}, {"option", Value()}});
               const std::pair<std::string_view, Value> found[] = {
                   {"rule.0.name", "r"}, {"rule", Value::List({loose})}, {"rule.0.option", Value()},
                   {"name", Value()},    {"ports", Value::List({})},     {"names.0", "x"},
               };
               for (const auto& [key, value] : found) {
                 const std::optional<Value> got = RawConfig(d).GetOk(key);
                 // An unset attribute that the schema declares gives a null Value, which is not
                 // the same as no value at all, so both halves of the condition are needed.
                 EXPECT_TRUE(got && *got == value) << key;
               }
               // Nothing is found past the end of a list, below a plain value, or inside a set or
               // a map. An unknown element hides itself and the whole list around it, but not its
               // neighbour: `names.0` is found above.
               for (const char* key : {"", "undeclared", "rule.1", "rule.-1", "rule.name", "rule.0.name.x", "name.x",
                                       "rule.0.tags.0", "rule.0.option.0.on", "labels.k", "names", "names.1"}) {
                 EXPECT_FALSE(RawConfig(d).GetOk(key).has_value()) << key;
               }
             });
}

TEST(Setters, SetAttrsStopsAtTheFirstFailure) {
  WithConfig({}, [](ResourceData& d) {
    // The pairs are written in order and nothing is rolled back: `name` keeps its new value, while
    // `alias`, after the failure, is not reached.
    const Status status = SetAttrs(d, {{"name", "a"}, {"undeclared", 1}, {"alias", "b"}});
    EXPECT_THAT(Refusal(status, ErrValueSet), testing::MatchesRegex("setting property value: .*undeclared.*"));
    EXPECT_EQ(d.String("name"), "a");
    EXPECT_EQ(d.String("alias"), "");
  });
}

TEST(Setters, RestoreOldValuesUndoesOnlyPlannedChangesOfItsKeys) {
  const Value prior = Value::Object({{"name", "old"}, {"alias", "same"}, {"count", 1}});
  // The plan changes `name` and `count` but not `alias`. So `alias` keeps what the update itself
  // writes, though its key is passed, and `count` keeps 2 because its key is not.
  InUpdate(prior, prior.With("name", "new").With("count", 2), [](ResourceData& d) {
    ASSERT_TRUE(d.Set("alias", "written").ok());
    ASSERT_TRUE(RestoreOldValues(d, {"alias", "name"}).ok());
    EXPECT_EQ(d.String("name"), "old");
    EXPECT_EQ(d.String("alias"), "written");
    EXPECT_EQ(d.Int("count"), 2);
  });
}

TEST(Suppressors, TakeOnePrefixOffEachSide) {
  WithConfig({}, [](ResourceData& d) {
    const Suppressor suppress = DiffSuppressAny({FieldPrefixSuppress("ctr_"), FieldPrefixSuppress("grp_")});
    EXPECT_TRUE(suppress({"id", "ctr_1", "1", d}));
    EXPECT_TRUE(suppress({"id", "1", "grp_1", d}));
    EXPECT_FALSE(suppress({"id", "grp_1", "2", d}));
    // Each suppressor knows one prefix only: the first compares `1` with `grp_1`, the second
    // `ctr_1` with `1`, and neither pair is equal.
    EXPECT_FALSE(suppress({"id", "ctr_1", "grp_1", d}));
    EXPECT_FALSE(suppress({"id", "grp_grp_1", "1", d}));
  });
}

}  // namespace
}  // namespace orbisk
