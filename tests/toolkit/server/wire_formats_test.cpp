/*
 * Checks how values are read from and written to MessagePack, and read from JSON, under the schema
 * of one sample type. Bytes come from literals or from the nlohmann library, which serves as a
 * second, independent codec, and results are compared as values, as JSON or as the text of their
 * error. The stored state has two readers, one that goes through a parsed tree and one that goes
 * straight through the text; the tree's result is the measure for the other. Several tests cut,
 * split or shuffle one good input in many ways, so that the expected result follows from the uncut
 * one.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <random>

#include "tests/support/json.h"
#include "tests/toolkit/server/sample_type.h"
#include "toolkit/server/json_decoder.h"
#include "toolkit/server/message_pack.h"

namespace orbisk::test {
namespace {

using namespace std::string_literals;
using testing::HasSubstr;
using tf::Value;
using enum tf::Type::Kind;

// For values that conform to the type: a diagnostic fails the test. A test that expects
// diagnostics calls EncodeMessagePack itself.
std::string Encoded(const Value& value, const tf::Type& type) {
  tf::Diagnostics diagnostics;
  std::string bytes = tf::EncodeMessagePack(value, type, diagnostics);
  EXPECT_TRUE(diagnostics.all().empty());
  return bytes;
}

// The library's default object keeps its members sorted by key, so the bytes have them in that
// order however the value was written.
std::string Packed(const json& value) {
  std::string bytes;
  json::to_msgpack(value, bytes);
  return bytes;
}

// Its members in the order of the text.
std::string PackedAsWritten(std::string_view text) {
  std::string bytes;
  nlohmann::ordered_json::to_msgpack(nlohmann::ordered_json::parse(text), bytes);
  return bytes;
}

// A success gets a text as well, so two results can be compared for having the same fault or none
// in a single check.
std::string ErrorOf(const Result<Value>& result) { return result.ok() ? "no error" : result.error().Text(); }

TEST(MessagePack, ReadsEveryFormOfNumber) {
  // MessagePack numbers are big-endian: in d1 fe d4 the two bytes after the marker are 0xfed4, or
  // 65236, which as a signed 16-bit number is 65236 - 65536 = -300. Literals with zero bytes need
  // the s suffix, without which the string would end at the first zero. The last row is a number
  // sent as decimal text.
  const std::pair<std::string, const char*> forms[] = {
      {"\x7f", "127"},
      {"\xe0", "-32"},
      {"\xcc\xff", "255"},
      {"\xd1\xfe\xd4", "-300"},
      {"\xd3\x80\0\0\0\0\0\0\0"s, "-9223372036854775808"},
      {"\xcf\xff\xff\xff\xff\xff\xff\xff\xff", "18446744073709551615"},
      {"\xca\x3f\xc0\0\0"s, "1.5"},
      {Packed(0x1p-30), "0.000000000931322574615478515625"},
      {Packed(0x1p70), "1180591620717411303424"},
      {Packed(-HUGE_VAL), "-Inf"},
      {Packed("0.1"), "0.1"},
  };
  for (const auto& [bytes, text] : forms) {
    // A refused form becomes a null value here, so it shows up as a wrong text below and the loop
    // goes on to the next form.
    const Value number = tf::DecodeMessagePack(bytes, {kNumber}).ValueOr(Value());
    EXPECT_EQ(number.Text(), text);
    // Encoding and decoding again must give the same text. The bytes are not compared, so the
    // encoder is free to choose another form than the one given.
    EXPECT_EQ(tf::DecodeMessagePack(Encoded(number, {kNumber}), {kNumber}).ValueOr(Value()).Text(), text);
  }
}

TEST(MessagePack, EveryExtensionIsUnknown) {
  // An array of three: an extension of type 0 with one byte, one of type 12 with a payload of
  // three bytes (81 01 c2), and the number 7. Unless the payload is skipped by its stated length,
  // the 7 is not found.
  const Value list =
      *tf::DecodeMessagePack("\x93\xd4\0\0\xc7\x03\x0c\x81\x01\xc2\x07"s, CollectionOf(kList, {kNumber}));
  EXPECT_EQ(list, Value::List({Value::Unknown(), Value::Unknown(), 7}));
  // Both unknowns go out in the same short form, so the payload of the second is not kept.
  EXPECT_EQ(Encoded(list, CollectionOf(kList, {kNumber})), "\x93\xd4\0\0\xd4\0\0\x07"s);
  // A set of blocks can be unknown as a whole, which differs from being absent or empty.
  EXPECT_TRUE((*tf::DecodeMessagePack("\x81\xa1z\xd4\0\0"s, SampleType()))["z"].IsUnknown());
}

TEST(MessagePack, SizesAtEveryBoundaryAgreeWithAnotherCodec) {
  // The sizes lie on both sides of where MessagePack changes its header: 15 for short arrays and
  // maps, 31 for short texts, 255 for a one-byte length and 65,535 for a two-byte one.
  for (const int size : {0, 15, 16, 31, 32, 255, 256, 65'535, 65'536}) {
    json given{{"s", std::string(size, 'x')}, {"l", json::array()}, {"m", json::object()}};
    for (int i = 0; i < size; ++i) {
      // Starting at -40 brings in negative numbers on both sides of -32, the lowest that fits in a
      // single byte.
      given["l"].push_back(i - 40);
      given["m"][std::to_string(i)] = "";
    }
    // The other codec writes, ours reads and writes, and the other reads again.
    const json back = json::from_msgpack(Encoded(*tf::DecodeMessagePack(Packed(given), SampleType()), SampleType()));
    // Only the members given are compared, since the encoder adds the type's other members as null
    // or empty. EXPECT_TRUE keeps a failure from printing tens of thousands of elements.
    for (const auto& [name, member] : given.items()) EXPECT_TRUE(back[name] == member) << name << " of " << size;
  }
}

TEST(MessagePack, AbsentBlocksAreEmptyAndOtherMembersNullInBothDirections) {
  // The two empty objects come as a list where the type has a set. Filled up with their absent
  // members they are equal, so only one of them goes out.
  const Value sparse = Value::Object({{"z", Value::List({Value::Object({}), Value::Object({})})}});
  EXPECT_EQ(json::from_msgpack(Encoded(sparse, SampleType())),
            R"({"b":null,"l":null,"m":null,"n":null,"o":null,"s":null,"z":[{"s":null,"y":[]}]})"_json);

  for (const char* given : {"{}", R"({"z":null})"}) {
    const Value decoded = *tf::DecodeMessagePack(Packed(json::parse(given)), SampleType());
    // All seven members of the type are there, whether or not the input names them.
    EXPECT_EQ(decoded.Size(), 7);
    EXPECT_EQ(decoded["z"], Value::Set({}));
    EXPECT_TRUE(decoded["o"].IsNull());
    EXPECT_EQ(decoded, *tf::DecodeJson(given, SampleType()));
  }
}

TEST(MessagePack, WhatDoesNotConformIsReportedAndTheRestStillGoesOut) {
  tf::Diagnostics diagnostics;
  // The undeclared names a, q and zz sort before, between and after the declared ones, so a walk
  // through both in order meets a stray name at each of these places.
  const Value state =
      Value::Object({{"a", 1}, {"l", Value::List({1, "two"})}, {"q", 1}, {"s", "caf\xe9"}, {"z", true}, {"zz", 1}});
  const json sent = json::from_msgpack(tf::EncodeMessagePack(state, SampleType(), diagnostics));
  // A list element that does not fit becomes null, so those after it would keep their index. The
  // set that got a bool goes out empty, and the byte that is not UTF-8 is replaced by U+FFFD
  // without a diagnostic.
  EXPECT_EQ(sent, R"({"b":null,"l":[1,null],"m":null,"n":null,"o":null,"s":"caf\ufffd","z":[]})"_json);

  std::vector<std::string> details;
  for (const auto& diagnostic : diagnostics.all()) details.push_back(diagnostic.detail);
  // Undeclared names are reported first, then the faults inside declared members.
  EXPECT_THAT(details,
              testing::ElementsAre("a: no such attribute", "q: no such attribute", "zz: no such attribute",
                                   "l.1: expected a number, found a string", "z: expected a set, found a bool"));
}

// Terraform sends members in the order of their names, and a decoder that counts on it must not depend on it.
TEST(MessagePack, MembersInAnyOrderAreReadAsInOrder) {
  const std::string sorted = R"({"b":true,"n":2,"o":{"s":"p"},"s":"x","z":[{"s":"q"}]})";
  // This input is in order, as Packed sorts it, and gives the value that the shuffled ones must
  // match.
  const Value expected = *tf::DecodeMessagePack(Packed(json::parse(sorted)), SampleType());
  EXPECT_EQ(*tf::DecodeJson(sorted, SampleType()), expected);
  for (const char* shuffled : {R"({"z":[{"s":"q"}],"s":"x","o":{"s":"p"},"n":2,"b":true})",
                               R"({"s":"x","b":true,"z":[{"s":"q"}],"n":2,"o":{"s":"p"}})",
                               R"({"n":2,"o":{"s":"p"},"b":true,"s":"x","z":[{"s":"q"}]})"}) {
    // Packed would sort the members again and undo the shuffle.
    EXPECT_EQ(*tf::DecodeMessagePack(PackedAsWritten(shuffled), SampleType()), expected) << shuffled;
    EXPECT_EQ(*tf::DecodeJson(shuffled, SampleType()), expected) << shuffled;
  }
}

TEST(MessagePack, MalformedInputIsRefusedWithItsPlace) {
  // The byte c1 is not assigned in MessagePack. The rows with ff ff ff ff claim 4,294,967,295
  // bytes or elements and hold next to none: a decoder that set memory aside by the claim would
  // ask for gigabytes. The 100,000 nested arrays end at l.0, because the type wants a number there
  // and the decoder need not go deeper.
  const std::pair<std::string, const char*> inputs[] = {
      {"\xc1", "expected an object, found an invalid byte"},
      {"\x80\x80", "data follows the value"},
      {"\x81\x01\x01", "expected a key, found a number"},
      {"\x81\xa1q\x01", "q: no such attribute"},
      {"\x81\xa1s\xa1\xff", "s: the text is not valid UTF-8"},
      {"\x81\xa1s\xdb\xff\xff\xff\xff", "s: the data ends too early"},
      {"\x81\xa1l\xdd\xff\xff\xff\xff\x01", "l.1: the data ends too early"},
      {"\x81\xa1l" + std::string(100'000, '\x91'), "l.0: expected a number, found an array"},
      {Packed({{"n", "secret"}}), "n: expected a number, found a string"},
      {Packed({{"n", NAN}}), "n: expected a number, found NaN"},
      {Packed(R"({"z":[{"y":[{"s":1}]}]})"_json), "z.0.y.0.s: expected a string, found a number"},
  };
  for (const auto& [bytes, error] : inputs) EXPECT_EQ(ErrorOf(tf::DecodeMessagePack(bytes, SampleType())), error);

  // Cut anywhere, even down to nothing, the value must be reported as incomplete and not as some
  // other fault or as a smaller value.
  const std::string whole = Packed(R"({"b":true,"l":[70000,0.25],"m":{"k":"v"},"z":[{"s":"text"}]})"_json);
  for (size_t size = 0; size < whole.size(); ++size) {
    EXPECT_THAT(ErrorOf(tf::DecodeMessagePack(whole.substr(0, size), SampleType())), HasSubstr("ends too early"));
  }
}

// A value's bytes may lie in pieces, split anywhere: it reads as it would whole, and fails with the same words.
TEST(MessagePack, ReadsAValueAcrossPiecesAsWhole) {
  // The 300 letters need a two-byte length, 70000 and 1e300 take several bytes, and é is two bytes
  // in UTF-8, so cuts also fall inside a length, a number and a character.
  const std::string whole = Packed(json::parse(R"({"b":true,"l":[70000,-2,0.25,1e300],"m":{"k":"v","long":")" +
                                               std::string(300, 'x') + R"("},"z":[{"s":"text"},{"s":"é"}]})"));
  const std::string faulty = Packed(R"({"b":true,"m":{"k":"v"},"z":[{"s":1}]})"_json);
  // A good value, one with a fault of type and one that ends three bytes early.
  for (const std::string& bytes : {whole, faulty, whole.substr(0, whole.size() - 3)}) {
    const Result<Value> expected = tf::DecodeMessagePack(bytes, SampleType());
    for (size_t first = 0; first <= bytes.size(); ++first) {
      // The middle piece is empty, one byte long or up to 200 bytes long; the last can lie wholly
      // inside the long text. The minimum keeps the second cut within the input.
      for (const size_t second : {first, std::min(first + 1, bytes.size()), std::min(first + 200, bytes.size())}) {
        const std::string_view view = bytes;
        // The second piece is empty each time, so a reader must step over pieces that have nothing
        // to give.
        const std::string_view pieces[] = {
            view.substr(0, first), {}, view.substr(first, second - first), view.substr(second)};
        const Result<Value> read = tf::DecodeMessagePack(pieces, SampleType());
        ASSERT_EQ(ErrorOf(read), ErrorOf(expected)) << first << " " << second;
        if (read.ok()) {
          ASSERT_EQ(*read, *expected) << first << " " << second;
        }
      }
    }
  }
}

// A rule tree is in a change's prior state, its plan and its configuration: its values hold it once.
TEST(MessagePack, ValuesOfOneCallHoldALongTextOnce) {
  const std::string text(tf::SharedTexts::kLong, 'r');
  // As long as text and equal to it but for the last byte, so a match by length or by beginning
  // would confuse the two.
  const std::string other = text.substr(1) + "s";
  tf::SharedTexts shared;
  // The calls share one SharedTexts, which is what lets a later value find the text of an earlier
  // one.
  const auto decoded = [&](const std::string& s, const std::string& o) {
    return *tf::DecodeMessagePack(Packed({{"s", s}, {"o", {{"s", o}}}}), SampleType(), &shared);
  };
  const Value first = decoded(text, "short");
  const Value second = decoded(other, text);
  const Value third = decoded(text, "short");
  // The addresses are compared, not the words: both values must hold the very same string, even
  // though one has it in s and the other in o.s.
  EXPECT_EQ(&second.At("o.s").String(), &first["s"].String());
  EXPECT_EQ(&third["s"].String(), &first["s"].String());
  EXPECT_EQ(second["s"].String(), other);
  EXPECT_NE(&third.At("o.s").String(), &first.At("o.s").String()) << "a short text is not worth the search";
  // The map's header, the key and the longest header of a text take 1 + 2 + 5 = 8 bytes, so byte
  // 10 lies inside the text. Texts already held must not spare a new one its check for UTF-8.
  EXPECT_EQ(ErrorOf(tf::DecodeMessagePack(Packed({{"s", text}}).replace(10, 1, "\xff"), SampleType(), &shared)),
            "s: the text is not valid UTF-8");
}

// A long text that spans a request's pieces is found among those held where it lies, or else gathered.
TEST(MessagePack, ALongTextAcrossPiecesIsFoundAmongThoseHeld) {
  const std::string text = std::string(tf::SharedTexts::kLong, 'r') + "end";
  tf::SharedTexts shared;
  const auto decoded = [&](const std::string& s) {
    const std::string bytes = Packed({{"s", s}, {"z", {{{"s", "after"}}}}});
    const std::string_view view = bytes;
    // The cut at 9 lies just inside the text, whose header ends at byte 8 at the latest, and the
    // one at 1009 cuts it again. The last substr throws if the bytes are fewer than that, so kLong
    // must not become much smaller.
    const std::string_view pieces[] = {view.substr(0, 9), {}, view.substr(9, 1000), view.substr(1009)};
    return tf::DecodeMessagePack(pieces, SampleType(), &shared);
  };
  const Value first = *decoded(text);
  EXPECT_EQ(first["s"].String(), text);
  const Value again = *decoded(text);
  EXPECT_EQ(&again["s"].String(), &first["s"].String());
  EXPECT_EQ(again, first) << "what follows the text is read from where it ends";
  // One differs from the held text in its last byte and one in its first, so the comparison has to
  // cover the pieces at both ends.
  for (const std::string& other : {text.substr(0, text.size() - 1) + "D", "x" + text.substr(1)}) {
    const Value read = *decoded(other);
    EXPECT_EQ(read["s"].String(), other);
    EXPECT_NE(&read["s"].String(), &first["s"].String());
  }
  const std::string bytes = Packed({{"s", text}});
  // The two pieces hold 9 + (size - 10) bytes, one less than the whole. What is there agrees with
  // the held text, but the missing byte must still be an error.
  const std::string_view cut[] = {std::string_view(bytes).substr(0, 9),
                                  std::string_view(bytes).substr(9, bytes.size() - 10)};
  EXPECT_THAT(ErrorOf(tf::DecodeMessagePack(cut, SampleType(), &shared)), HasSubstr("ends too early"));
}

TEST(JsonValue, MalformedInputIsRefused) {
  // The 100,000 open brackets must meet the parser's limit on depth. That fault is named, and not
  // the wrong type at l.0, since the text is parsed before it is fitted.
  const std::pair<std::string, const char*> inputs[] = {
      {R"({"n":"1"})", "n: expected a number, found a string"},
      {R"({"o":{"q":1}})", "o.q: no such attribute"},
      {"{\"s\":\"\xff\"}", "not valid UTF-8"},
      {R"({"l":)" + std::string(100'000, '['), "levels deep"},
  };
  for (const auto& [text, error] : inputs) EXPECT_THAT(ErrorOf(tf::DecodeJson(text, SampleType())), HasSubstr(error));
}

TEST(JsonValue, StoredStateIsFittedToTheSchema) {
  const auto fit = [](std::string_view text) { return tf::FitStoredState(*Json::Parse(text), SampleType()); };
  // Fitting is more lenient than decoding: undeclared members are dropped, "true" becomes a bool,
  // "7" a number and an empty text a null number. Where a text is wanted, a number keeps its
  // spelling, so 1.50 becomes "1.50". Both elements of z end up with s as "1", and the set keeps
  // one.
  const Value fitted = *fit(R"({"gone":1,"b":"true","l":["7","",18446744073709551617],"m":{"k":1.50,"f":false},
                                "z":[{"s":1,"gone":1},{"s":"1"}]})");
  EXPECT_EQ(json::from_msgpack(Encoded(fitted, SampleType())),
            R"({"b":true,"l":[7,null,"18446744073709551617"],"m":{"k":"1.50","f":"false"},"n":null,"o":null,"s":null,
                "z":[{"s":"1","y":[]}]})"_json);
  // What has no sensible reading in the wanted type is still refused, with the same words as in
  // decoding.
  EXPECT_EQ(ErrorOf(fit(R"({"n":"many"})")), "n: expected a number, found a string");
  EXPECT_EQ(ErrorOf(fit(R"({"z":{}})")), "z: expected a set, found an object");
}

// The tree is built only where an upgrader needs it; read straight from the text, a state must come out the same.
TEST(JsonValue, StoredStateReadFromItsTextIsFittedAsItsTreeIs) {
  // The measure for ReadStoredState. The prefix added to a parse error belongs to the comparison,
  // as the errors must agree word for word.
  const auto fit = [](std::string_view text) -> Result<Value> {
    return tf::FitStoredState(TRY(Json::Parse(text).Wrap("invalid JSON")), SampleType());
  };
  // The escapes come only after 5,000 plain letters, and include a pair of surrogates that forms
  // one character.
  const std::string long_text = R"({"s":")" + std::string(5000, 'x') + R"(\n\"\u00e9\ud83d\ude00"})";
  const std::string states[] = {
      R"({"b":true,"l":[1,-2.5e3,0.1],"m":{"k":"v","":"e"},"n":7,"o":{"s":"x"},"s":"t","z":[{"s":"a","y":[{"s":"b"}]}]})",
      R"({"b":"false","l":["7","",18446744073709551617],"m":{"k":1.50,"f":false},"n":"","s":12})",
      R"({"gone":[{"deep":{}}],"o":{"gone":1,"s":null},"z":[{"s":1,"gone":"x"},{"s":"1"}],"zz":null})",
      R"({"s":"\"\\\/\b\f\n\r\t\u0041\u00e9\u20ac\ud83d\ude00 é€😀 \ud800 \udc00"})",
      "{\"s\":\"\xff\xfe\",\"m\":{\"\xc3\":\"\xe2\x82\"}}",
      R"({"s":"first","s":"last","z":[{"s":"1","s":2}],"m":{"k":"1","k":"2"}})",
      R"( { "n" : 1e400 , "l" : [ ] , "m" : { } , "z" : [ ] , "o" : null } )",
      R"({})",
      R"(null)",
      long_text,
      // Faults of fitting: the first of the members as they first came, unless a later key replaces it.
      R"({"n":"many"})",
      R"({"b":"maybe"})",
      R"({"z":{}})",
      R"({"l":[1,"x",{}]})",
      R"({"o":[],"s":[]})",
      R"({"s":{},"o":{"s":[]}})",
      R"({"m":{"a":{},"b":[]}})",
      R"({"m":{"a":{},"b":[],"a":"fine"}})",
      R"({"m":{"a":{},"a":"fine","b":[],"b":"also"},"z":[{"s":{},"s":"fine"}]})",
      R"({"n":"many","n":1})",
      R"({"n":1,"s":{},"n":"many"})",
      R"({"z":[{"y":[{"s":{}}]}]})",
      R"({"b":1,"n":true,"l":"x"})",
      R"([])",
      R"("text")",
      // Faults of the text, which come before any of fitting.
      R"({"n":"many",})",
      R"({"n":"many"} x)",
      R"({"s":"\x"})",
      R"({"s":"\u12"})",
      "{\"s\":\"a\nb\"}",
      R"({"l":[1 2]})",
      R"({"l":[01]})",
      R"({"b":tru})",
      R"({"gone":{"a" 1}})",
      R"({"m":{1:2}})",
      "",
      "   ",
      R"({"o":)" + std::string(100'000, '[') + std::string(100'000, ']') + "}",
  };
  for (const std::string& state : states) {
    // Some states are over 100,000 bytes long, so a failure shows only their beginning.
    SCOPED_TRACE(state.substr(0, 80));
    const Result<Value> tree = fit(state);
    const Result<Value> read = tf::ReadStoredState(state, SampleType());
    EXPECT_EQ(ErrorOf(read), ErrorOf(tree));
    if (tree.ok() && read.ok()) {
      // Encoding also fails the test on a diagnostic, so a fitted state must conform to the type
      // as well.
      EXPECT_EQ(Encoded(*read, SampleType()), Encoded(*tree, SampleType()));
    }
  }
  // Every text cut short fails in both, alike.
  const std::string& whole = states[0];
  for (size_t size = 0; size < whole.size(); ++size) {
    EXPECT_EQ(ErrorOf(tf::ReadStoredState(whole.substr(0, size), SampleType())), ErrorOf(fit(whole.substr(0, size))));
  }
}

// States made at random from the sample's keys, undeclared ones, repeats and values of every kind, some cut short or
// followed by more: each must fare as its tree does.
TEST(JsonValue, RandomStoredStatesReadFromTheirTextAreFittedAsTheirTreesAre) {
  // The fixed seed lets a failing round fail again when the same build is run.
  std::mt19937 random(7);
  // Gives an index from 0 to count - 1. The count must not be 0, as count - 1 would wrap around.
  const auto pick = [&](size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(random); };
  // The last key is an escaped spelling of s, so an object can repeat a member without repeating
  // its bytes.
  const std::vector<std::string> keys = {"b", "l", "m", "n", "o", "s", "z", "y", "gone", "", "\\u0073"};
  const std::vector<std::string> scalars = {
      "null",  "true",  "false", "0",        "-2.5e3",    "1e400",       "18446744073709551617",
      "\"x\"", "\"1\"", "\"\"",  "\"true\"", "\"maybe\"", "\"\\u00e9\"", "\"\xff\""};
  const std::function<std::string(int)> state = [&](int depth) {
    // At depth 4 only scalars are left, which ends the recursion. Above that, half of the values
    // are scalars, a quarter arrays and a quarter objects.
    const size_t kind = pick(depth > 3 ? 2 : 4);
    if (kind < 2) return scalars[pick(scalars.size())];
    std::string text = kind == 2 ? "[" : "{";
    for (size_t i = 0, count = pick(5); i < count; ++i) {
      if (i > 0) text += ',';
      if (kind == 3) text += '"' + keys[pick(keys.size())] + "\":";
      text += state(depth + 1);
    }
    return text + (kind == 2 ? "]" : "}");
  };
  const auto fit = [](std::string_view text) -> Result<Value> {
    return tf::FitStoredState(TRY(Json::Parse(text).Wrap("invalid JSON")), SampleType());
  };
  for (int round = 0; round < 5'000; ++round) {
    std::string text = "{";
    for (size_t i = 0, count = pick(6); i < count; ++i) {
      text += (i > 0 ? ",\"" : "\"") + keys[pick(keys.size())] + "\":" + state(1);
    }
    text += '}';
    // The text has at least its two braces, so pick gets no 0, and the new size is always smaller
    // than the old.
    if (pick(10) == 0) text.resize(pick(text.size()));
    if (pick(20) == 0) text += " x";
    const Result<Value> tree = fit(text);
    const Result<Value> read = tf::ReadStoredState(text, SampleType());
    ASSERT_EQ(ErrorOf(read), ErrorOf(tree)) << text;
    if (tree.ok()) {
      ASSERT_EQ(Encoded(*read, SampleType()), Encoded(*tree, SampleType())) << text;
    }
  }
}

}  // namespace
}  // namespace orbisk::test
