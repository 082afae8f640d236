/*
 * Compares two judges of JSON text: IsWellFormedJson, and a JsonReader that skips one value and
 * finishes. The tests hand their texts to ExpectAgreement, which asks only for the same verdict
 * from both, so a new text needs no expected answer beside it. The texts come from a fixed list,
 * from features moved along a string, and from one-byte changes to a sample. Nesting is tried on
 * both sides of Json::kMaxDepth.
 */
#include "base/json_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/json_reader.h"

namespace orbisk {
namespace {

// Skip's result is dropped because a fault met on the way stays with the reader until Finish,
// which also refuses anything but whitespace after the value.
bool ReaderPasses(std::string_view text) {
  JsonReader reader(text);
  reader.Skip();
  return reader.Finish().ok();
}

// The check and the reader agree on the text, held in room of its own size so that a sanitizer sees an overrun.
void ExpectAgreement(std::string_view text) {
  // A std::string would keep a null after its last byte, which a read past the end could hit
  // unnoticed; the vector has none.
  const std::vector<char> exact(text.begin(), text.end());
  const std::string_view held(exact.data(), exact.size());
  EXPECT_EQ(IsWellFormedJson(held), ReaderPasses(held)) << '[' << text << ']';
}

// Adds depth levels around inner, which may bring its own: Nested(2, "{}") is [[{}]], three levels
// deep, while Nested(2, "1") has two.
std::string Nested(size_t depth, std::string_view inner) {
  return std::string(depth, '[') + std::string(inner) + std::string(depth, ']');
}

TEST(JsonCheck, AgreesWithTheReaderOnTrickyTexts) {
  const std::string_view texts[] = {
      "",
      " ",
      "\t\n\r ",
      "0",
      "-0",
      "01",
      "-",
      "--1",
      "1.",
      "1.0",
      ".5",
      "1e5",
      "1E+5",
      "1e-5",
      "1e",
      "1e+",
      "1.5e",
      "+1",
      "0x1",
      "1 ",
      " 1",
      "1 2",
      "true",
      "tru",
      "truee",
      "True",
      "false",
      "fals",
      "null",
      "nul",
      "nulll",
      R"("")",
      R"(")",
      R"("a)",
      R"("\")",
      R"("\\")",
      R"("\\\")",
      R"("\\\\")",
      R"("\/\b\f\n\r\t")",
      R"("\x")",
      R"("\u")",
      R"("\u12")",
      R"("\u12g4")",
      R"("\u00e9")",
      R"("\uD83D\uDE00")",
      R"("\ud83d")",
      R"("\ud83d\u12")",
      R"("\ud83d\n")",
      R"("\ud83d\x")",
      "\"\t\"",
      "\"\x01\"",
      "\"\x1f\"",
      "\"\x7f\"",
      "\"\xc3\xa9\"",
      "\"\xff\xfe\"",
      "\"\xc3\"",
      "\"\xe2\x82\"",
      "\xef\xbb\xbf{}",
      "[]",
      "[ ]",
      "[,]",
      "[1,]",
      "[,1]",
      "[1 2]",
      "[1,,2]",
      "[",
      "]",
      "[]]",
      "[[]",
      "{}",
      "{ }",
      "{,}",
      R"({"a"})",
      R"({"a":})",
      R"({"a":1,})",
      R"({"a":1 "b":2})",
      R"({"a" 1})",
      R"({"a"::1})",
      R"({1:2})",
      R"({"a":1])",
      R"(["a":1])",
      R"({"a","b"})",
      R"({"a":"b":"c"})",
      "{}{}",
      "[][]",
      "{}]",
      "1,2",
      "\"a\"\"b\"",
      "[\"a\"\"b\"]",
      "[1\"a\"]",
      "[true false]",
      "[truefalse]",
      "[1true]",
      "[nullx]",
      "\x00",
      "1\x00",
      "[1\x00]",
      "[\x01]",
      "\x0c[]",
      "[]\x0c",
      "{\"a\":1}\n",
      " {\"a\" : [ 1 , { } ] } ",
      "\"\x80\"",
      "[\x80]",
      "\\",
      "[\\]",
      "[\"a\"\\]",
  };
  for (const std::string_view text : texts) ExpectAgreement(text);
  ExpectAgreement({"\"\0\"", 3});
  ExpectAgreement({"[0\0]", 4});
  ExpectAgreement(Nested(Json::kMaxDepth, ""));
  ExpectAgreement(Nested(Json::kMaxDepth + 1, ""));
  // The object is a level of its own, so kMaxDepth - 1 arrays around it reach the limit exactly
  // and kMaxDepth arrays go one past it.
  ExpectAgreement(Nested(Json::kMaxDepth - 1, "{}"));
  ExpectAgreement(Nested(Json::kMaxDepth, "{}"));
  ExpectAgreement(Nested(Json::kMaxDepth - 1, R"({"a":1})"));
  ExpectAgreement(Nested(Json::kMaxDepth, "1"));
  ExpectAgreement(Nested(Json::kMaxDepth + 1, "1") + "]");
  std::string objects;
  // Leaves each object open at its value, so as many closing braces must follow; "1" then sits at
  // the limit and "{}" one level beyond.
  for (int i = 0; i < Json::kMaxDepth; ++i) objects += R"({"a":)";
  ExpectAgreement(objects + "1" + std::string(Json::kMaxDepth, '}'));
  ExpectAgreement(objects + "{}" + std::string(Json::kMaxDepth, '}'));
}

// Strings are looked through several bytes at a time: each feature is placed at every offset across a few of those
// groups, at the end of the text and not.
TEST(JsonCheck, AgreesWhereverAStringsBytesFall) {
  // The first five are a quote after zero to four backslashes: an even run lets the quote close
  // the string early, with bc left over, and an odd run escapes it.
  const std::string_view features[] = {
      "\"",   "\\\"", "\\\\\"", "\\\\\\\"", "\\\\\\\\\"", "\\u00e9", "\\u00",    "\\uD83D\\uDE00", "\\n",
      "\\q",  "\\",   "\x01",   "\x1f",     "\t",         "\x7f",    "\xc3\xa9", "\xe2\x82\xac",   "\xf0\x9f\x98\x80",
      "\xc3", "\xff", "",
  };
  for (const std::string_view feature : features) {
    for (size_t before = 0; before < 70; ++before) {
      const std::string string = '"' + std::string(before, 'a') + std::string(feature) + "bc\"";
      ExpectAgreement(string);
      ExpectAgreement(string.substr(0, string.size() - 1));
      ExpectAgreement("[" + string + ",1]");
      ExpectAgreement(R"({"k":)" + string + "}");
      ExpectAgreement("{" + string + ":0}");
      ExpectAgreement(std::string(before % 7, ' ') + string + std::string(before % 3, '\n'));
    }
  }
}

// Each byte of a small text that holds every kind of token, replaced by each of a set of bytes, taken out, or doubled;
// and every truncation.
TEST(JsonCheck, AgreesOnEveryChangeOfOneByte) {
  const std::string base =
      R"({"a":[1,-2.5e+3,0,true,false,null,"x\\\"y\u00e9\n"],"bc":{"d":[],"e":{}},"f":"éz","g":[[{}],-0.0E-1]})";
  constexpr char kBytes[] = "{}[],:\"\\/u0159-+.eEtfnlaz \t\n\r\x00\x01\x1f\x7f\x80\xc3\xff";
  // A null stands among the bytes, so the length cannot be found by searching for one; sizeof
  // counts it, and the 1 taken off is the terminator.
  const std::string_view bytes(kBytes, sizeof kBytes - 1);
  for (size_t at = 0; at < base.size(); ++at) {
    for (const char c : bytes) {
      std::string changed = base;
      changed[at] = c;
      ExpectAgreement(changed);
    }
    ExpectAgreement(base.substr(0, at) + base.substr(at + 1));
    // Both halves include the byte at this place, which doubles it: "ab" at 0 gives "aab".
    ExpectAgreement(base.substr(0, at + 1) + base.substr(at));
    ExpectAgreement(base.substr(0, at));
    ExpectAgreement(" " + base.substr(at));
  }
  ExpectAgreement(base);
  // Agreement alone would also hold if both refused the sample, and its changes would then prove
  // little.
  EXPECT_TRUE(IsWellFormedJson(base));
}

}  // namespace
}  // namespace orbisk
