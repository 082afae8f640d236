/*
 * Checks how a model struct converts to and from tf::Value and plain records. Thing nests Place,
 * which nests Size, so each conversion has to carry null, unknown and known values through
 * attributes, collections and blocks. ToValue and FromValue must undo each other, Fill and Append
 * bring record data into a model, and ToRecord takes it out again. The last tests cover how sets
 * compare and how Timeouts picks a duration.
 */
#include "toolkit/framework/model.h"

#include <gmock/gmock.h>

#include "toolkit/framework/timeouts.h"

namespace orbisk::framework {
namespace {

using testing::ElementsAre;
using tf::Value;

struct Size {
  Attr<int64_t> Amount;
  Attr<double> Share;

  ATTRIBUTES(ATTRIBUTE(Amount, "amount").Optional(), ATTRIBUTE(Share, "share").Optional());
};

struct Place {
  Attr<std::string> Name;
  Attr<Size> Limit;

  ATTRIBUTES(ATTRIBUTE(Name, "name").Required(), BLOCK(Limit, "limit"));
};

struct Thing {
  Attr<int64_t> ID;
  Attr<bool> Enabled;
  Attr<std::string> Note;
  Set<std::string> Tags;
  Map<std::string> Labels;
  List<Place> Places;
  framework::Timeouts Timeouts;

  // The third argument pairs ID with the record field ThingID; the other fields find theirs by the
  // same name.
  ATTRIBUTES(ATTRIBUTE(ID, "id", ThingID).Computed(), ATTRIBUTE(Enabled, "enabled").Optional(),
             ATTRIBUTE(Note, "note").Optional(), ATTRIBUTE(Tags, "tags").Optional(),
             ATTRIBUTE(Labels, "labels").Optional(), BLOCK(Places, "place"),
             TIMEOUTS(Timeouts, {"create"}, {"delete"}));
};

// Has no Share, so a Size made from this record leaves its share null.
struct SizeRecord {
  int64_t Amount = 0;
};

struct PlaceRecord {
  std::string Name;
  std::optional<SizeRecord> Limit;
};

struct ThingRecord {
  int64_t ThingID = 0;
  std::optional<bool> Enabled;
  std::optional<std::vector<std::string>> Tags;
  std::map<std::string, std::string> Labels;
  std::vector<PlaceRecord> Places;
};

Value PlaceWith(Value limit) { return Value::Object({{"name", "a"}, {"limit", std::move(limit)}}); }

TEST(Model, KeepsNullAndUnknownApartAtEveryDepth) {
  const Value nulls = ToValue(Thing());
  EXPECT_TRUE(nulls["tags"].IsNull());
  // Unlike an attribute, a block list that is not set converts to an empty list rather than to
  // null.
  EXPECT_EQ(nulls["place"], Value::List({}));
  EXPECT_FALSE(HasUnknown(FromValue<Thing>(nulls)));

  // Each entry replaces one member of the all-null object, so that a single unknown sits at a
  // different depth each time, in places beside a null that must stay null.
  const std::vector<Value::Member> unknowns = {
      {"id", Value::Unknown()},
      {"tags", Value::Unknown()},
      {"tags", Value::Set({"a", Value(), Value::Unknown()})},
      {"labels", Value::Object({{"a", ""}, {"b", Value::Unknown()}})},
      {"place", Value::Unknown()},
      {"place", Value::List({Value::Unknown()})},
      {"place", Value::List({PlaceWith(Value()), PlaceWith(Value::Unknown())})},
      {"place", Value::List({PlaceWith(Value::Object({{"amount", Value::Unknown()}, {"share", 0.1}}))})},
      {"timeouts", Value::Object({{"create", Value::Unknown()}, {"delete", Value()}})},
  };
  for (const auto& [name, member] : unknowns) {
    const auto model = FromValue<Thing>(nulls.With(name, member));
    EXPECT_TRUE(HasUnknown(model)) << name;
    EXPECT_EQ(ToValue(model), nulls.With(name, member)) << name;
  }
}

TEST(Model, FillCopiesTheFieldsThatTheRecordHas) {
  Thing model{.ID = Attr<int64_t>::Unknown(), .Enabled = true, .Note = "mine", .Tags = {{"old"}}};
  // ThingID is too large for 32 bits, so a narrowing copy would show.
  Fill(model, ThingRecord{.ThingID = 1LL << 60, .Labels = {{"k", "v"}}, .Places = {{"", SizeRecord{0}}, {"b"}}});

  EXPECT_EQ(*model.ID, 1LL << 60);
  // Enabled was true: an empty optional in the record overwrites the model with null instead of
  // leaving the old value.
  EXPECT_TRUE(model.Enabled.IsNull());
  EXPECT_TRUE(model.Tags.IsNull());
  // ThingRecord has no Note, so Fill does not touch it.
  EXPECT_EQ(*model.Note, "mine");
  EXPECT_EQ(ToValue(model.Labels), Value::Object({{"k", "v"}}));
  // An amount of 0 in a record that is present stays 0 and does not turn into null.
  const Value limit = Value::Object({{"amount", 0}, {"share", Value()}});
  EXPECT_EQ(ToValue(model.Places), Value::List({PlaceWith(limit).With("name", ""), PlaceWith({}).With("name", "b")}));

  // A vector that is present but empty gives an empty set, where the absent one above gave null.
  // The empty Places replaces the two filled before.
  Fill(model, ThingRecord{.Tags = std::vector<std::string>()});
  EXPECT_EQ(ToValue(model.Tags), Value::Set({}));
  EXPECT_TRUE(model.Places->empty());
}

TEST(Model, ToRecordLeavesOptionalsAbsentForNullAndUnknown) {
  Thing model{.ID = 7, .Enabled = false, .Tags = Set<std::string>::Unknown()};
  model.Labels.Mutable()["k"] = "v";
  Append(model.Places, std::vector<PlaceRecord>{{"a", SizeRecord{3}}, {"b"}});

  const auto record = ToRecord<ThingRecord>(model);
  EXPECT_EQ(record.ThingID, 7);
  // False is a known value and must not be taken for an absent one.
  EXPECT_EQ(record.Enabled, false);
  EXPECT_FALSE(record.Tags);
  EXPECT_THAT(record.Labels, ElementsAre(testing::Pair("k", "v")));
  ASSERT_EQ(record.Places.size(), 2);
  EXPECT_EQ(record.Places[0].Limit.value().Amount, 3);
  EXPECT_FALSE(record.Places[1].Limit);
}

TEST(Model, SetsKeepTheirOrderAndCompareWithoutIt) {
  const auto tags = FromValue<Set<std::string>>(Value::Set({"b", "a"}));
  EXPECT_THAT(tags.Values(), ElementsAre("b", "a"));
  // The repeated "a" does not count either.
  EXPECT_TRUE(Equal(tags, Set<std::string>({"a", "b", "a"})));
  // A null set and an empty one differ.
  EXPECT_FALSE(Equal(Set<std::string>(), Set<std::string>(std::vector<std::string>())));
}

TEST(Model, TimeoutsFallBackWhenUnset) {
  const Timeouts timeouts{Value::Object({{"create", "90s"}, {"update", "soon"}, {"delete", Value()}})};
  EXPECT_EQ(*timeouts.Get("create", 1h), 90s);
  EXPECT_EQ(*timeouts.Get("delete", 1h), 1h);
  EXPECT_EQ(*Timeouts().Get("create", 1h), 1h);
  // A text that is no duration is an error; the fallback serves only null or missing entries.
  EXPECT_FALSE(timeouts.Get("update", 1h).ok());
}

}  // namespace
}  // namespace orbisk::framework
