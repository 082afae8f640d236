/*
 * Decodes JSON into records described by FIELDS tables and encodes them again, comparing the text
 * that comes out. Most tests go through Recoded, which gives either the written text or the
 * decoding error, so tables of input and expected output cover both. The records at the top each
 * bring out one set of table options: plain values, nesting, lists, embedding and keys that look
 * alike. Later ones replace the table's work in one direction or both with EncodeJson and
 * DecodeJson hooks.
 */
#include "base/record.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orbisk {
namespace {

using Table = std::initializer_list<std::pair<std::string_view, std::string_view>>;

// `Local` is declared without a key: it is neither read nor written, yet it still counts when two
// records are compared.
struct Scalars {
  std::string Text;
  bool Flag = false;
  int Small = 0;
  int64_t Large = 0;
  float Single = 0;
  double Double = 0;
  std::optional<Time> When;
  std::string Local;

  FIELDS(FIELD(Text, "text").OmitEmpty(), FIELD(Flag, "flag").OmitEmpty(), FIELD(Small, "small").OmitEmpty(),
         FIELD(Large, "large").OmitEmpty(), FIELD(Single, "single").OmitEmpty(), FIELD(Double, "double").OmitEmpty(),
         FIELD(When, "when").OmitEmpty(), FIELD(Local));
};

// Holds itself in a list and behind a shared pointer to const. Since copies of a Tree share
// `Next`, decoding into one must put a new value there rather than change the shared one.
struct Tree {
  std::string Name;
  std::vector<Tree> Children;
  std::shared_ptr<const Tree> Next;
  std::map<std::string, Json> Options;
  std::optional<Scalars> Detail;
  RawJson Raw;

  FIELDS(FIELD(Name, "name").OmitEmpty(), FIELD(Children, "children").OmitEmpty(), FIELD(Next, "next").OmitEmpty(),
         FIELD(Options, "options").OmitEmpty(), FIELD(Detail, "detail").OmitEmpty(), FIELD(Raw, "raw").OmitEmpty());
};

// The same emptiness under different options, so that one input shows how they differ:
// `NullWhenEmpty` writes null, `OmitEmpty` on an optional drops an absent list but keeps `[]`, and
// `OmitBlank` drops both.
struct Lists {
  std::vector<int> Plain, Nulled;
  std::optional<std::vector<int>> Optional, Omitted, Blank;
  Scalars Record;

  FIELDS(FIELD(Plain, "plain"), FIELD(Nulled, "nulled").NullWhenEmpty(), FIELD(Optional, "optional"),
         FIELD(Omitted, "omitted").OmitEmpty(), FIELD(Blank, "blank").OmitBlank(), FIELD(Record, "record").OmitEmpty());
};

// The text read and written again, or the error.
template <class T>
std::string Recoded(std::string_view text, const JsonStyle& style = {}) {
  // A decoding error is returned as its text. A value that was read but cannot be written gives
  // "not encoded", which no expected text equals.
  const auto value = Decode<T>(text);
  return value.ok() ? Encode(*value, style).ValueOr("not encoded") : value.error().Text();
}

TEST(Record, ScalarsTravelExactlyAndInDeclaredOrder) {
  // 9007199254740993 is 2^53 + 1, which a double cannot hold, so it shows that integers do not
  // pass through one. -2.0 is whole and fits an int, the unknown "other" is skipped, and 12:00 at
  // +01:00 is written as 11:00 in UTC with the last zero of .250 dropped.
  EXPECT_EQ(Recoded<Scalars>(R"({"when":"2024-02-29T12:00:00.250+01:00","double":1e21,"single":0.1,"Local":"x",)"
                             R"("large":9007199254740993,"small":-2.0,"flag":true,"other":[{}],"text":"<"})"),
            R"({"text":"\u003c","flag":true,"small":-2,"large":9007199254740993,"single":0.1,"double":1e+21,)"
            R"("when":"2024-02-29T11:00:00.25Z"})");
  EXPECT_EQ(*Encode(Scalars{.Local = "x"}), "{}");
  // A field without a key is reached neither by its member name nor by the empty key.
  EXPECT_EQ(Decode<Scalars>(R"({"Local":"x","":"y"})")->Local, "");
  // JSON has no way to write an infinity.
  EXPECT_FALSE(Encode(Scalars{.Double = INFINITY}).ok());
}

struct Optionals {
  std::optional<int> Count;
  std::optional<bool> Flag;
  std::optional<std::string> Name;

  FIELDS(FIELD(Count, "count"), FIELD(Flag, "flag").OmitEmpty(), FIELD(Name, "name").OmitBlank());
};

TEST(Record, OptionalScalarsKeepAbsentAndZeroApart) {
  // `OmitEmpty` on an optional looks at whether it holds a value, so 0 and false are written.
  // `OmitBlank` also drops an empty text that is present.
  for (const auto& [text, written] : Table{
           {"{}", R"({"count":null})"},
           {R"({"count":0,"flag":false,"name":""})", R"({"count":0,"flag":false})"},
           {R"({"count":-1,"flag":true,"name":"n"})", R"({"count":-1,"flag":true,"name":"n"})"},
           {R"({"count":null,"flag":null,"name":null})", R"({"count":null})"},
       }) {
    EXPECT_EQ(Recoded<Optionals>(text), written);
  }
  // null clears the optional that it names, while `Flag`, which the text does not mention, keeps
  // its value.
  Optionals read{.Count = 1, .Flag = true};
  ASSERT_TRUE(DecodeInto(R"({"count":null})", read).ok());
  EXPECT_EQ(read.Count, std::nullopt);
  EXPECT_EQ(read.Flag, true);
}

struct Stamp {
  Time When;
  std::optional<Time> Since;

  FIELDS(FIELD(When, "when").OmitEmpty(), FIELD(Since, "since").OmitEmpty());
};

TEST(Record, ATimeIsAlwaysWrittenAndOneNeverSetTravelsAsYearOne) {
  // `OmitEmpty` has no effect on a plain Time. Only an optional without a value is left out, and
  // one that holds Time() is written.
  EXPECT_EQ(*Encode(Stamp()), R"({"when":"0001-01-01T00:00:00Z"})");
  EXPECT_EQ(*Encode(Stamp{.Since = Time()}), R"({"when":"0001-01-01T00:00:00Z","since":"0001-01-01T00:00:00Z"})");
  // 01:00 at +01:00 is midnight in UTC, the same instant as Time().
  const auto read = Decode<Stamp>(R"({"when":"0001-01-01T00:00:00Z","since":"0001-01-01T01:00:00+01:00"})");
  EXPECT_EQ(read->When, Time());
  EXPECT_EQ(read->Since, Time());
  EXPECT_EQ(Recoded<Stamp>(R"({"when":"1969-12-31T23:59:59.999999Z"})"), R"({"when":"1969-12-31T23:59:59.999999Z"})");
}

TEST(Record, AbsentEmptyAndFilledListsStayApart) {
  for (const auto& [text, written] : Table{
           {"{}", R"({"plain":[],"nulled":null,"optional":null,"record":{}})"},
           {R"({"plain":[],"nulled":[],"optional":[],"omitted":[],"blank":[]})",
            R"({"plain":[],"nulled":null,"optional":[],"omitted":[],"record":{}})"},
           {R"({"nulled":[1],"optional":[2],"blank":[3]})",
            R"({"plain":[],"nulled":[1],"optional":[2],"blank":[3],"record":{}})"},
       }) {
    EXPECT_EQ(Recoded<Lists>(text), written);
  }
}

TEST(Record, FreeFormValuesAreCanonicalAndRawOnesAreKept) {
  // The spacing, the 1.50 and the keys out of order tell kept text from text that was parsed and
  // written anew.
  const std::string raw = R"({ "z": 1.50, "a": ["\u00e9 \"<,\\", { } ], "z": null })";
  const std::string text = R"({"options":{"b":{"y":1.0,"x":null},"a":2},"raw": )" + raw + " }";
  EXPECT_EQ(Decode<Tree>(text)->Raw.text, raw);
  // `options` is rebuilt, with sorted keys and 1.0 as 1. `raw` keeps its key order and 1.50 and
  // loses only the blanks outside strings, while `<` inside a string is escaped as it is
  // elsewhere.
  EXPECT_EQ(Recoded<Tree>(text),
            R"({"options":{"a":2,"b":{"x":null,"y":1}},"raw":{"z":1.50,"a":["\u00e9 \"\u003c,\\",{}],"z":null}})");
  EXPECT_EQ(Recoded<Tree>(R"({"raw":{"a":[1,[ ]]}})", kTwoBlanks),
            "{\n  \"raw\": {\n    \"a\": [\n      1,\n      []\n    ]\n  }\n}");
  EXPECT_EQ(*Encode(RawJson()), "null");
  // Raw text is checked on encoding, so a string cut short does not end up inside a document.
  EXPECT_FALSE(Encode(RawJson{"{\"a"}).ok());
}

struct Common {
  std::string Etag, Id, Upper;

  FIELDS(FIELD(Etag, "etag"), FIELD(Id, "id"), FIELD(Upper, "ID"));
};

// Both this record and the embedded one have the key "etag". The outer field takes it for reading
// and writing, and it is written at the outer field's place, after the embedded keys.
struct Outer {
  int First = 0;
  Common Inner;
  std::string Etag;

  FIELDS(FIELD(First, "first"), EMBED(Inner), FIELD(Etag, "etag"));
};

TEST(Record, KeysMatchExactlyThenInAnyCaseAndOwnOnesHideEmbeddedOnes) {
  // "ID" matches `Upper` exactly. "Id" matches nothing exactly and goes to `Id`, the first
  // declared field that fits in another case. "ETAG" likewise finds "etag", the outer one.
  const auto outer = Decode<Outer>(R"({"ETAG":"e","ID":"upper","Id":"lower"})");
  EXPECT_EQ(outer->Inner.Etag, "");
  EXPECT_EQ(*Encode(*outer), R"({"first":0,"id":"lower","ID":"upper","etag":"e"})");
}

// Keys of one length that share their first, middle and last bytes, and one that differs from them only in case.
struct Alike {
  int A = 0, B = 0, C = 0, D = 0;

  FIELDS(FIELD(A, "kaxak"), FIELD(B, "kbxbk"), FIELD(C, "kcxck"), FIELD(D, "KAXAK"));
};

TEST(Record, KeysThatLookAlikeFindTheirOwnFields) {
  // The 9s stand under keys that fit no field, such as "kdxdk" with its familiar shape, so a 9 in
  // the output would betray a false match.
  for (const auto& [text, fields] : Table{
           {R"({"kcxck":3,"kbxbk":2,"KAXAK":4,"kaxak":1})", R"({"kaxak":1,"kbxbk":2,"kcxck":3,"KAXAK":4})"},
           // In any case, the first field in declared order whose key matches.
           {R"({"KBXBK":2,"kAxAk":1,"kdxdk":9,"kaxa":9,"":9})", R"({"kaxak":1,"kbxbk":2,"kcxck":0,"KAXAK":0})"},
       }) {
    EXPECT_EQ(Recoded<Alike>(text), fields) << text;
  }
}

TEST(Record, DecodingIntoARecordChangesOnlyWhatTheTextNames) {
  Tree tree = *Decode<Tree>(
      R"({"name":"n","children":[{"name":"old"},{}],"next":{"name":"x"},"options":{"a":1},"detail":{"small":1}})");
  const Tree copy = tree;
  // Records, the value behind `Next` and maps are merged with what is there, so "small" and the
  // option "a" survive. A list is replaced whole: its first element starts afresh and loses the
  // name "old". null leaves a plain text as it was.
  ASSERT_TRUE(
      DecodeInto(R"({"name":null,"children":[{}],"next":{"raw":1},"options":{"b":2},"detail":{"large":2}})", tree)
          .ok());
  EXPECT_EQ(*Encode(tree), R"({"name":"n","children":[{}],"next":{"name":"x","raw":1},"options":{"a":1,"b":2},)"
                           R"("detail":{"small":1,"large":2}})");
  // `copy` shared its `Next` with `tree` before the second decoding, and must not see the "raw"
  // that was read into the other.
  EXPECT_EQ(copy.Next->Raw.text, "");
  // For a list, a pointer, a map or an optional, null means empty; "name" is untouched since the
  // text does not mention it.
  ASSERT_TRUE(DecodeInto(R"({"children":null,"next":null,"options":null,"detail":null})", tree).ok());
  EXPECT_EQ(*Encode(tree), R"({"name":"n"})");
}

TEST(Record, AFailureKeepsWhatWasReadBeforeIt) {
  Scalars scalars{.Small = 7};
  // "text" comes first and is stored before "small" fails. The next input is not well-formed JSON,
  // and nothing of it reaches the record, not even the text that precedes the cut.
  EXPECT_FALSE(DecodeInto(R"({"text":"read","small":"8"})", scalars).ok());
  EXPECT_FALSE(DecodeInto(R"({"text":"cut short")", scalars).ok());
  EXPECT_EQ(*Encode(scalars), R"({"text":"read","small":7})");
}

TEST(Record, AValueThatDoesNotFitNamesItsField) {
  // The path leads from the outermost record to the value, with list positions in brackets. A
  // wrong number is quoted, but a wrong string is named by its kind alone, so "secret" does not
  // show. 2147483648 is one more than an int holds, and 1e39 is beyond the largest float, about
  // 3.4e38.
  for (const auto& [text, fault] : Table{
           {"[]", ": expected an object, found an array"},
           {R"({"children":[{},{"next":{"name":1}}]})",
            " field children[1].next.name: expected a string, found a number"},
           {R"({"detail":{"flag":"secret"}})", " field detail.flag: expected a boolean, found a string"},
           {R"({"detail":{"large":1.5}})", " field detail.large: expected an integer in the field's range, found 1.5"},
           {R"({"detail":{"small":2147483648}})",
            " field detail.small: expected an integer in the field's range, found 2147483648"},
           {R"({"detail":{"single":1e39}})", " field detail.single: the number is too large"},
           {R"({"detail":{"when":"today"}})", " field detail.when: expected an RFC 3339 time"},
       }) {
    EXPECT_EQ(Recoded<Tree>(text), "cannot decode JSON" + std::string(fault));
  }
}

TEST(Record, StrictDecodingRefusesUnknownAndRepeatedKeys) {
  // The keys of a map are data, so strict decoding accepts whatever they are, nested ones
  // included, though not the same one twice.
  EXPECT_TRUE(DecodeStrictly<Tree>(R"({"options": {"a": 1, "b": {"any": 2}}})").ok());
  EXPECT_EQ(DecodeStrictly<Tree>(R"({"next": {"nmae": ""}})").error().Text(),
            R"(cannot decode JSON field next: the key "nmae" is unknown)");
  EXPECT_EQ(DecodeStrictly<Tree>(R"({"options": {"a": 1, "a": 2}})").error().Text(),
            R"(cannot decode JSON field options: the key "a" is repeated)");
  // In a file that people write, a key in the wrong case or given twice is a slip, not a choice.
  EXPECT_EQ(DecodeStrictly<Tree>(R"({"next": {"Name": ""}})").error().Text(),
            R"(cannot decode JSON field next: the key "Name" is unknown)");
  EXPECT_EQ(DecodeStrictly<Tree>(R"({"next": {"name": "a", "name": "b"}})").error().Text(),
            R"(cannot decode JSON field next: the key "name" is repeated)");
  // Broken syntax is reported before unknown keys: the row with "nmae" is cut short and gives the
  // parser's error.
  for (const char* malformed : {"", "{} x", R"({"options": {"a": 1,}})", R"({"next": {"nmae": )", R"({"next": nul})"}) {
    EXPECT_EQ(DecodeStrictly<Tree>(malformed).error().Text(), Json::Parse(malformed).error().Text());
  }
}

TEST(Record, RecursesAsDeepAsJsonMay) {
  std::string text = "{}";
  // The text starts one level deep and gains kMaxDepth - 1 more, which makes exactly kMaxDepth.
  // The last check adds one level and must fail.
  for (int depth = 1; depth < Json::kMaxDepth; ++depth) text = "{\"next\":" + text + "}";
  EXPECT_EQ(Recoded<Tree>(text), text);
  EXPECT_TRUE(DeepEqual(*Decode<Tree>(text), *Decode<Tree>(text)));
  EXPECT_FALSE(Decode<Tree>("{\"next\":" + text + "}").ok());
}

constexpr Sentinel ErrShape{"unknown shape"};

// A text that also accepts a JSON number, kept as its digits. It has no hook for writing, so 2 is
// read and "2" is written.
struct LooseId : std::string {
  Status DecodeJson(const Json& json) {
    assign(json.IsNumber() ? json.NumberText() : json.String());
    return {};
  }
};

struct Circle {
  LooseId Radius;

  FIELDS(FIELD(Radius, "radius"));

  Result<Json> EncodeJson() const {
    // Takes the fields through the table and adds "kind", which is no field, after them; hence it
    // is written last.
    Json json = TRY(FieldsToJson(*this));
    json.Set("kind", "circle");
    return json;
  }

  Status DecodeJson(const Json& json) {
    // The default goes in before the fields are read, so a missing "radius" leaves "1" and a given
    // one overwrites it.
    Radius.assign("1");
    return FieldsFromJson(json, *this);
  }
};

// Picks its alternative by "kind", putting an empty one in place and then reading into it. null
// keeps what the variant holds, which for a fresh one is the monostate, and anything else is
// ErrShape.
struct Shape : std::variant<std::monostate, Circle, Tree> {
  Status DecodeJson(const Json& json) {
    if (json["kind"] == "circle") return FromJson(json, emplace<Circle>());
    if (json["kind"] == "tree") return FromJson(json, emplace<Tree>());
    return json.IsNull() ? Status() : ErrShape;
  }
};

TEST(Record, HooksTakeOverEitherDirection) {
  using Shapes = std::vector<Shape>;
  // The tree comes back without "kind", because Tree has no such field and no hook that adds it.
  EXPECT_EQ(Recoded<Shapes>(R"([{"kind":"circle","radius":2},{"kind":"circle"},{"kind":"tree","name":"n"},null])"),
            R"([{"radius":"2","kind":"circle"},{"radius":"1","kind":"circle"},{"name":"n"},null])");
  EXPECT_TRUE(Decode<Shapes>("[{}]").Is(ErrShape));
  EXPECT_FALSE(DeepEqual(Shape{Circle()}, Shape{Tree()}));
}

TEST(Record, DeepEqualSeesEveryDifference) {
  // No two of these texts describe equal trees, so comparing all pairs expects equality exactly
  // where a text meets itself. A text added here must keep to that.
  const std::vector<std::string_view> texts = {"{}",
                                               R"({"name":"n"})",
                                               R"({"children":[{}]})",
                                               R"({"children":[{},{}]})",
                                               R"({"children":[{"raw":1}]})",
                                               R"({"next":{}})",
                                               R"({"options":{"a":1}})",
                                               R"({"options":{"b":1}})",
                                               R"({"options":{"a":2}})",
                                               R"({"detail":{}})",
                                               R"({"detail":{"flag":true}})",
                                               R"({"detail":{"large":1}})",
                                               R"({"detail":{"single":1}})",
                                               R"({"detail":{"double":1}})",
                                               R"({"detail":{"when":"2024-01-01T00:00:00Z"}})"};
  for (const auto a : texts) {
    for (const auto b : texts) EXPECT_EQ(DeepEqual(*Decode<Tree>(a), *Decode<Tree>(b)), a == b) << a << b;
  }
  EXPECT_FALSE(DeepEqual(Scalars{.Local = "x"}, Scalars()));
}

}  // namespace
}  // namespace orbisk
