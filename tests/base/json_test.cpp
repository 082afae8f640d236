/*
 * Holds the ways of reading JSON to one another and to fixed results: Json::Parse builds a value,
 * CheckJson only judges, and JsonReader walks the text piece by piece. Where they meet the same
 * text, their faults are compared through Fault, offset included. Dump, Canonical and JsonWriter
 * are checked on values that were parsed or built in place. Many texts are shifted byte by byte,
 * because strings are handled in groups of bytes and a mistake may show at one offset only.
 */
#include "base/json.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "base/json_reader.h"
#include "base/json_writer.h"
#include "base/text.h"

namespace orbisk {
namespace {

using Table = std::initializer_list<std::pair<std::string_view, std::string_view>>;

// A refused text fails the expectation but does not stop the test: the caller gets a null Json and
// goes on. The message, and with it json.error(), is evaluated only on failure.
Json Parsed(std::string_view text) {
  const auto json = Json::Parse(text);
  EXPECT_TRUE(json.ok()) << text << ": " << json.error().Text();
  return json.ValueOr(Json());
}

// Success becomes an empty string, so comparing two results compares the verdict and the reason at
// once.
std::string Fault(const Status& status) { return status.ok() ? "" : status.error().Text(); }

TEST(Json, KeepsOrderAndNumberTextsAndTheLastOfARepeatedKey) {
  const Json json = Parsed(" {\"b\": 1,\r\n\t\"a\": [1.50, -0, 1E+2, true, false, null, {}, []], \"b\": \"x\"} ");
  // The repeated key keeps its first place and takes its last value, so "b" still comes before "a"
  // but holds "x". Numbers keep their spelling, as 1.50 shows.
  EXPECT_EQ(json.Dump(), R"({"b":"x","a":[1.50,-0,1E+2,true,false,null,{},[]]})");
  EXPECT_EQ(json["a"].Elements()[0].Float(), 1.5);
  // Indexing a value that is not an object, here the string "x", gives null, so lookups can be
  // chained without a check at each step.
  EXPECT_TRUE(json["b"]["missing"].IsNull());
}

// Offsets count bytes from zero and point at the byte refused: in [1,] the bracket after the comma
// is at 3. Bytes that do not print are shown escaped in the message.
TEST(Json, RefusesMalformedTextsWithThePlace) {
  for (const auto& [text, fault] : Table{
           {"", "unexpected end of JSON input"},
           {"<html>", "invalid character '<' looking for beginning of value at offset 0"},
           {"\xEF\xBB\xBF{}", R"(invalid character '\xef' looking for beginning of value at offset 0)"},
           {"[1,]", "invalid character ']' looking for beginning of value at offset 3"},
           {"[1 2]", "invalid character '2' after array element at offset 3"},
           {R"({"a":1,})", "invalid character '}' looking for beginning of object key string at offset 7"},
           {R"({"a" 1})", "invalid character '1' after object key at offset 5"},
           {R"({"a":1])", "invalid character ']' after object key:value pair at offset 6"},
           {"01", "invalid character '1' after top-level value at offset 1"},
           {{"1\0", 2}, R"(invalid character '\x00' after top-level value at offset 1)"},
           {"-x", "invalid character 'x' in numeric literal at offset 1"},
           {"1.e1", "invalid character 'e' after decimal point in numeric literal at offset 2"},
           {"1e+-1", "invalid character '-' in exponent of numeric literal at offset 3"},
           {"nulL", "invalid character 'L' in literal null (expecting 'l') at offset 3"},
           {"\"secret\n\"", R"(invalid character '\n' in string literal at offset 7)"},
           {R"("\x")", "invalid character 'x' in string escape code at offset 2"},
           {R"("\u12g4")", R"(invalid character 'g' in \u hexadecimal character escape at offset 5)"},
       }) {
    EXPECT_EQ(Fault(Json::Parse(text).status()), fault);
    EXPECT_EQ(Fault(CheckJson(text)), fault);
  }
}

TEST(Json, RefusesEveryTruncation) {
  // The text is a single object, so each shorter piece lacks at least the last brace. Running out
  // of input is then the only right fault, even where the cut falls inside an escape, a number or
  // a literal.
  const std::string_view text = R"({"a\n":[-1.5e+3,true,null,"\ud83d\ude00\\"],"b":{"c":false}})";
  for (size_t length = 0; length < text.size(); ++length) {
    const std::vector<char> exact(text.begin(), text.begin() + length);  // So that a sanitizer sees an overrun.
    EXPECT_EQ(Fault(Json::Parse({exact.data(), length}).status()), "unexpected end of JSON input") << length;
    EXPECT_EQ(Fault(CheckJson({exact.data(), length})), "unexpected end of JSON input") << length;
  }
}

TEST(Json, ReadsEscapesAndReplacesWhatIsNotUnicode) {
  for (const auto& [text, content] : Table{
           {R"("\"\\\/\b\f\n\r\t")", "\"\\/\b\f\n\r\t"},
           {R"("\u0041\u00e9\u20AC\ud83d\ude00é")", "Aé€😀é"},
           {R"("\u0000")", {"\0", 1}},
           {R"("\ude00\ud83d\n\ud83d\ud83d\ude00\ud83d")", "\uFFFD\uFFFD\n\uFFFD😀\uFFFD"},
           {"\"x\xFFy\"", "x\uFFFDy"},
           {"\"\\t\xC0\x80\"", "\t\uFFFD\uFFFD"},
       }) {
    EXPECT_EQ(Parsed(text).String(), content) << text;
  }
  // Each string has its own room, and ends at the first quote after an even run of backslashes.
  EXPECT_EQ(Parsed(R"(["a\\", "\\\"b\\\\", "\n\"", "plain", "\tz\\\\\\"])"),
            Json(Json::Array{"a\\", "\\\"b\\\\", "\n\"", "plain", "\tz\\\\\\"}));
}

// A text that holds JSON is mostly escaped quotes between short runs, which are copied several bytes at a time into
// room that grows as the string does.
TEST(Json, ReadsLongRunsOfEscapes) {
  // The last escape of a generated string: its spelling, what it reads as, and the fault it causes
  // without the offset. An empty fault means that the text is accepted.
  struct Ending {
    std::string_view escaped, meaning, fault;
  };
  for (const size_t length : {1, 15, 16, 17, 33, 1000, 100'000}) {
    for (const auto& [escaped, meaning, fault] : {
             Ending{"", "", ""},
             Ending{R"(\u00e9)", "é", ""},
             Ending{R"(\n)", "\n", ""},
             Ending{R"(\u12)", "", R"(invalid character 'x' in \u hexadecimal character escape)"},
             Ending{R"(\q)", "", "invalid character 'q' in string escape code"},
         }) {
      std::string text = "\"", content;
      // Builds the text and its expected reading side by side until the reading has enough bytes.
      // At i = 5 there is no escape in front, the run is "fffff" and the raw byte FF follows,
      // which must read as U+FFFD. Runs go from 0 to 20 bytes, to both sides of 16.
      for (size_t i = 0; content.size() < length; ++i) {
        const std::string run(i % 21, static_cast<char>('a' + i % 26));
        const std::string_view raw = i % 7 == 3 ? "é" : i % 11 == 5 ? "\xFF" : "";
        text += (i % 3 == 0 ? R"(\")" : i % 3 == 1 ? R"(\\)" : "") + run + std::string(raw);
        content += (i % 3 == 0 ? "\"" : i % 3 == 1 ? "\\" : "") + run + (raw == "\xFF" ? "\uFFFD" : std::string(raw));
      }
      text += std::string(escaped) + "xyz\"";
      content += std::string(meaning) + "xyz";
      const auto parsed = Json::Parse(text);
      JsonReader reader(text);
      // The string is copied before the reader goes on; a fault met in it shows only at Finish.
      const std::string read(reader.ReadString());
      const std::string failure = Fault(reader.Finish());
      // The offset varies with the length, so it is cut off here and compared in full against the
      // parse below. With no failure rfind finds nothing and the whole empty string is kept.
      EXPECT_EQ(failure.substr(0, failure.rfind(" at offset")), fault) << length << escaped;
      EXPECT_EQ(Fault(parsed.status()), failure) << length << escaped;
      if (fault.empty()) {
        EXPECT_EQ(read, content) << length << escaped;
        EXPECT_EQ(parsed.ValueOr(Json()).String(), content) << length << escaped;
      }
    }
  }
}

// How a string that begins at the offset given reads, a byte at a time: what it means, or why the text is refused.
struct Unescaped {
  std::string meaning;
  // Empty when the string was read to its closing quote. Otherwise meaning holds only what came
  // before the fault and is not to be compared.
  std::string fault;
};

// Here at is the place just after the opening quote, and reading stops at the first quote that is
// not escaped. Whatever follows that quote is not looked at.
Unescaped UnescapeByteByByte(std::string_view text, size_t at) {
  Unescaped read;
  // Captures at by reference, so the byte shown and the offset are those where the loop stands at
  // the time of the call.
  const auto refuse = [&](std::string_view where) {
    const auto c = static_cast<unsigned char>(text[at]);
    const std::string shown = c == '\n' ? "\\n" : c < ' ' ? fmt::format("\\x{:02x}", c) : std::string(1, text[at]);
    read.fault = fmt::format("invalid character '{}' in {} at offset {}", shown, where, at);
    return read;
  };
  // Needs four hexadecimal digits at from, since std::stoul throws when it finds none and stops
  // early at a stray character.
  const auto hex = [&](size_t from) { return char32_t(std::stoul(std::string(text.substr(from, 4)), nullptr, 16)); };
  for (; at < text.size() && text[at] != '"'; ++at) {
    if (static_cast<unsigned char>(text[at]) < ' ') return refuse("string literal");
    if (text[at] != '\\') {
      read.meaning += text[at];
    } else if (++at == text.size()) {
      // The text ends right after a backslash; the test after the loop turns this into the
      // end-of-input fault.
      break;
    } else if (text[at] == 'u') {  // Only whole escapes, and whole pairs of them, are generated.
      // Here at is on the u. Adding 4 leaves it on the last digit, and the loop's own step moves
      // past that.
      char32_t point = hex(at + 1);
      at += 4;
      if (point >= 0xD800 && point < 0xDC00) {
        point = 0x10000 + ((point - 0xD800) << 10) + (hex(at + 3) - 0xDC00);
        at += 6;
      }
      AppendUtf8(point, read.meaning);
    } else if (const size_t which = std::string_view("\"\\/bfnrt").find(text[at]); which != std::string_view::npos) {
      // The escape letters and their meanings stand in the same order in the two strings: n is at
      // index 5 in the first, and a newline is at 5 in the second.
      read.meaning += "\"\\/\b\f\n\r\t"[which];
    } else {
      return refuse("string escape code");
    }
  }
  if (at == text.size()) read.fault = "unexpected end of JSON input";
  // Repaired only once the string is whole, because the bytes of one character are appended one at
  // a time and look invalid halfway.
  if (!IsValidUtf8(read.meaning)) read.meaning = ToValidUtf8(read.meaning);
  return read;
}

// Escaped quotes and backslashes every few bytes are unescaped a block at a time, and anything else a stop at a time:
// each kind of piece at each place of such a string, which begins its blocks at its first backslash, reads as a plain
// unescaping reads it, whether the text ends with the string or goes on.
TEST(Json, UnescapesDenseEscapesAsAPlainUnescapingDoes) {
  // The seed is fixed, so a failing text comes back on the next run of the same build.
  uint32_t seed = 1;
  const auto random = [&seed](uint32_t below) {
    // Unsigned arithmetic wraps, which this generator relies on. The upper half is used because
    // the low bits repeat after a short cycle; the first step gives 16838 before the remainder.
    // The bound must not be zero.
    seed = seed * 1103515245 + 12345;
    return (seed >> 16) % below;
  };
  // Gives at least length bytes, and up to five more because pieces are not cut. A run of letters
  // may be empty, and then the loop draws again.
  const auto filler = [&](size_t length) {
    std::string text;
    while (text.size() < length) {
      const uint32_t kind = random(8);
      text += kind < 5 ? R"(\")" : kind < 6 ? R"(\\)" : std::string(random(7), static_cast<char>('a' + random(20)));
    }
    return text;
  };
  for (const std::string_view piece : {
           R"(\")", R"(\\)",     R"(\\\")",         R"(\\\\)", R"(\\\\\")", R"(\\\\\\)", R"(\/)", R"(\n)",
           R"(\t)", R"(\u00e9)", R"(\ud83d\ude00)", "é",       "\xFF",      "\xC3",      "\x01",  "\n",
           R"(\q)", "\\",        "\\\\\\",          "\"",      "\\\\\"",
       }) {
    for (size_t at = 0; at < 136; ++at) {
      for (const size_t after : {0, 1, 15, 16, 17, 31, 32, 33, 80}) {
        const std::string content =
            std::string(random(3), 'p') + R"(\")" + filler(at) + std::string(piece) + filler(after);
        for (const bool more : {false, true}) {
          // As an array element the string starts at offset 2 instead of 1, and the digits after
          // it leave room for block reads beyond its closing quote.
          const std::string text = more ? "[\"" + content + "\"," + std::string(70, '1') + "]" : '"' + content + '"';
          const Unescaped expected = UnescapeByteByByte(text, more ? 2 : 1);
          JsonReader reader(text);
          // The reader has to step into the array before it can read the string.
          if (more) reader.FirstElement();
          const std::string read(reader.ReadString());
          const std::string fault = Fault(reader.Finish());
          // When the string itself reads well the reader's fault is not compared: it may concern
          // the rest of the array, or what an early closing quote left over, which the plain
          // unescaping does not see.
          if (!expected.fault.empty()) {
            EXPECT_EQ(fault, expected.fault) << text;
          } else {
            EXPECT_EQ(read, expected.meaning) << text;
          }
        }
      }
    }
  }
}

// Long texts are scanned several bytes at a time.
TEST(Json, NoticesASpecialByteAtEveryPlaceOfALongText) {
  for (size_t at = 0; at < 17; ++at) {
    const auto around = [at](const char* middle) { return std::string(at, 'a') + middle + std::string(17, 'z'); };
    EXPECT_EQ(Parsed('"' + around("\\t") + '"').String(), around("\t"));
    EXPECT_EQ(Parsed('"' + around("\xFF") + '"').String(), around("\uFFFD"));
    // The quotes in the middle end one string and begin another, so a missed quote would give one
    // element instead of two.
    EXPECT_EQ(Parsed("[\"" + around(R"(",")") + "\"]").Elements().size(), 2);
    EXPECT_FALSE(Json::Parse('"' + around("\x1F") + '"').ok());
  }
}

// What a walk with the reader's string views gives; a parse keeps its strings instead.
Json Walked(JsonReader& reader) {
  switch (reader.Peek()) {
    case Json::Kind::kString:
      return std::string(reader.ReadString());
    case Json::Kind::kArray: {
      Json::Array elements;
      for (bool more = reader.FirstElement(); more; more = reader.NextElement()) elements.push_back(Walked(reader));
      return elements;
    }
    case Json::Kind::kObject: {
      Json::Object members;
      for (auto key = reader.FirstKey(); key; key = reader.NextKey()) {
        // The key is copied before the value is walked, since the view need not outlast the next
        // read. Doing both inside the call would also leave their order to the compiler.
        std::string name(*key);
        // Repeated keys are kept here but merged by a parse, so texts that are to pass must have
        // distinct keys.
        members.emplace_back(std::move(name), Walked(reader));
      }
      return members;
    }
    default:
      return reader.ReadValue();
  }
}

// Short strings and keys in compact text are read sixteen bytes at a time: a walk and a parse agree on every one of
// them, wherever a special byte falls, however near the end of the text.
TEST(Json, WalksWhatItParses) {
  std::vector<std::string> texts;
  for (size_t at = 0; at < 34; ++at) {
    for (const std::string_view middle : {"", "\\t", "\\\"", "\xC3\xA9", "\xFF", "\x01", "\"", "\" ", "\":"}) {
      const std::string around = std::string(at, 'k') + std::string(middle);
      // Puts the same bytes in a key, a member's value and an array element without spaces; the
      // next text has spaces around the colon and adds a 2 to keep its keys apart.
      texts.push_back(R"({"a":{")" + around + R"(":")" + around + R"("},"b":[")" + around + R"("]})");
      texts.push_back(R"({")" + around + R"(" : 1, ")" + around + R"(2":[]})");
    }
    const std::string key = std::string(at, 'k') + "\xFF";
    EXPECT_EQ(Parsed(R"({"a":1,")" + key + R"(":2})").Members().back().first, std::string(at, 'k') + "\uFFFD");
  }
  const std::string compact = R"({"criteriaMustSatisfy":"all","values":["/section1000/0/*","é"],"k":{"x":1}})";
  for (size_t length = 0; length <= compact.size(); ++length) texts.push_back(compact.substr(0, length));
  for (const std::string& text : texts) {
    const std::vector<char> exact(text.begin(), text.end());  // So that a sanitizer sees an overrun.
    const std::string_view view(exact.data(), exact.size());
    JsonReader reader(view);
    const Json walked = Walked(reader);
    const Status status = reader.Finish();
    const auto parsed = Json::Parse(view);
    EXPECT_EQ(Fault(status), Fault(parsed.status())) << text;
    // The values are compared only when both succeeded, as a walk that met a fault returns a
    // partial value.
    if (status.ok() && parsed.ok()) {
      EXPECT_TRUE(walked == *parsed) << text;
    }
  }
}

// A check passes what a parse does, and nothing else, however the text's bytes fall into words.
TEST(Json, ChecksWhatItWouldParse) {
  const std::string_view texts[] = {
      R"( {"a" : [ -0.5e-3 , 10E+2 , 0 , true , false , null , { } , [ ] ] , "b":{"c":"\"\\\/\b\f\n\r\t"}} )",
      R"(["\u00e9\ud83d\ude00\ude00", "éÿ", "\u12g4", "\u12"])",
      "[1,]",
      "[1 2]",
      R"({"a":1,})",
      R"({"a" 1})",
      R"({"a":1])",
      R"({1:2})",
      "01",
      "-",
      "-a",
      "1.",
      "1.e1",
      "1e",
      "1e+-1",
      ".5",
      "+1",
      "tru",
      "nul",
      "falsey",
      "[true false]",
      "{}{}",
      "",
      " ",
      "\"",
      R"("\x")",
      "\"\t\"",
      "[]]",
      "[",
      "{",
      R"({"a":)",
      R"({"a")",
      "\"a\\\"",
  };
  for (const std::string_view text : texts) {
    // The spaces move the text through nine starting offsets, and the offset in each fault must
    // move with it in both results.
    for (size_t at = 0; at < 9; ++at) {
      const std::string placed = std::string(at, ' ') + std::string(text);
      EXPECT_EQ(Fault(CheckJson(placed)), Fault(Json::Parse(placed).status())) << placed;
    }
  }
  for (size_t at = 0; at < 17; ++at) {
    const std::string around = std::string(at, 'a') + "%" + std::string(17, 'z');
    for (const std::string_view middle : {"\\\"", "\x01", "\"", "\\q", "\x7F\xC0"}) {
      std::string text = '"' + around + '"';
      // The percent sign marks the spot and occurs once, because the rest is only a and z.
      text.replace(text.find('%'), 1, middle);
      EXPECT_EQ(Fault(CheckJson(text)), Fault(Json::Parse(text).status())) << text;
    }
  }
}

// A value that its caller has walked is passed over as Skip passes it; one that is not where the reader is, not a
// whole array or object, or too deep where it stands is read as Skip reads it, faults and all.
TEST(Json, SkipsACheckedValueAsItSkipsAnyValue) {
  const auto nested = [](size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  const std::string deepest = "[" + nested(Json::kMaxDepth - 1) + "]", deeper = "[" + nested(Json::kMaxDepth) + "]";
  const std::string text = R"([ {"a":[1,"x"]} ,2])", copy = text;
  // value is a view, so it carries a place in memory as well as its bytes; depth is the nesting
  // claimed for it, which may be wrong on purpose.
  struct Case {
    std::string_view text, value;  // The first element of the array that the text is, as its caller vouches for it.
    int depth;
  };
  const auto at = [](std::string_view text, size_t start, size_t size) { return text.substr(start, size); };
  // In text the object fills bytes 2 to 14, which makes 13 bytes and two levels. Other cases cut
  // off its brace, start a space early, name the inner array at 7, run on to the end, or
  // understate the depth. The last takes equal bytes from copy, which are not where the reader is.
  const Case cases[] = {
      {text, at(text, 2, 13), 2},
      {text, at(text, 2, 13), Json::kMaxDepth - 1},
      {deepest, at(deepest, 1, deepest.size() - 2), Json::kMaxDepth - 1},
      {deepest, at(deepest, 1, deepest.size() - 2), Json::kMaxDepth},
      {deeper, at(deeper, 1, deeper.size() - 2), Json::kMaxDepth},
      {text, at(text, 2, 12), 2},
      {text, at(text, 2, 0), 2},
      {text, at(text, 1, 14), 2},
      {text, at(text, 7, 7), 1},
      {text, at(text, 2, 17), 2},
      {text, at(text, 2, 13), 0},
      {text, at(copy, 2, 13), 2},
  };
  for (const Case& one : cases) {
    std::vector<std::string_view> passed, skipped;
    JsonReader checked(one.text), plain(one.text);
    for (bool more = checked.FirstElement(); more; more = checked.NextElement()) {
      // Only the first element goes through SkipChecked, and the rest are skipped plainly, so a
      // wrong position after it would show in their texts or in Finish.
      passed.push_back(passed.empty() ? checked.SkipChecked(one.value, one.depth) : checked.Skip());
    }
    for (bool more = plain.FirstElement(); more; more = plain.NextElement()) skipped.push_back(plain.Skip());
    EXPECT_EQ(Fault(checked.Finish()), Fault(plain.Finish())) << one.value.substr(0, 20) << " " << one.depth;
    EXPECT_EQ(passed, skipped) << one.value.substr(0, 20) << " " << one.depth;
  }
}

TEST(Json, LimitsNestingButNotBreadth) {
  const auto nested = [](size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  const Json deepest = Parsed(nested(Json::kMaxDepth));
  EXPECT_EQ(deepest.Canonical(), deepest);
  EXPECT_EQ(deepest.Dump(), nested(Json::kMaxDepth));
  EXPECT_TRUE(CheckJson(nested(Json::kMaxDepth)).ok());
  EXPECT_FALSE(CheckJson(nested(Json::kMaxDepth + 1)).ok());
  // The brackets at offsets 0 to 511 open the 512 levels allowed, so the one at 512 is the first
  // refused.
  EXPECT_EQ(Fault(Json::Parse(nested(100'000)).status()), "JSON is nested more than 512 levels deep at offset 512");
  // So that a caller can tell a text too deep to read from one that is not JSON.
  EXPECT_TRUE(CheckJson(nested(Json::kMaxDepth + 1)).error().Is(ErrJsonTooDeep));
  // The object counts as a level too, which puts the innermost array one past the limit. The depth
  // is reported although the closing brace is also missing.
  EXPECT_TRUE(Json::Parse("{\"a\":" + nested(Json::kMaxDepth)).status().error().Is(ErrJsonTooDeep));
  EXPECT_FALSE(CheckJson(nested(Json::kMaxDepth) + "]").error().Is(ErrJsonTooDeep));
  // A thousand siblings at a small depth pass only if closing a value gives its level back.
  EXPECT_TRUE(CheckJson(Json(Json::Array(1000, Parsed("[[],{\"a\":1}]"))).Dump()).ok());
}

TEST(Json, HandlesLargeObjects) {
  Json::Object members;
  for (int i = 0; i < 20'000; ++i) members.emplace_back(std::to_string(i), i);
  std::string text = Json(members).Dump();
  // Inserted before the final brace, so these repeats come after the members they replace.
  text.insert(text.size() - 1, R"(,"3":null,"17":null,"19999":null)");
  for (const int repeated : {3, 17, 19'999}) members[repeated].second = Json();
  // Equality ignores the order of members, so the reversed list must still match.
  std::ranges::reverse(members);
  EXPECT_TRUE(Parsed(text) == Json(members));

  // Keys in order, as most writers give them, then repeats of the last and of an earlier one.
  Json::Object sorted;
  // The leading zero makes the order of the texts the order of the numbers, from k00 to k19.
  for (int i = 0; i < 20; ++i) sorted.emplace_back((i < 10 ? "k0" : "k") + std::to_string(i), i);
  text = Json(sorted).Dump();
  text.insert(text.size() - 1, R"(,"k19":"last","k05":"again")");
  sorted[19].second = "last";
  sorted[5].second = "again";
  EXPECT_EQ(Parsed(text).Members().size(), 20);
  EXPECT_TRUE(Parsed(text) == Json(sorted));
}

TEST(Json, WritesEscapesAndIndentation) {
  const Json text = "<a&b>\"\\/\n\x01é\u2028\u2029\u2026\xFF";
  // U+2028 and U+2029 are escaped with or without HTML escaping. U+2026 begins with the same two
  // bytes, E2 80, and must stay as it is.
  EXPECT_EQ(text.Dump(), R"("\u003ca\u0026b\u003e\"\\/\n\u0001é\u2028\u2029…�")");
  EXPECT_EQ(text.Dump({.escape_html = false}), R"("<a&b>\"\\/\n\u0001é\u2028\u2029…�")");
  EXPECT_EQ(Parsed(R"({"a":[1,{}],"b":[]})").Dump({.indent = "\t", .prefix = ">"}),
            "{\n>\t\"a\": [\n>\t\t1,\n>\t\t{}\n>\t],\n>\t\"b\": []\n>}");
}

// Long strings are written several bytes at a time.
TEST(Json, EscapesASpecialCharacterAtEveryPlaceOfALongString) {
  struct Case {
    std::string_view character, escaped, without_html;
  };
  for (size_t at = 0; at < 33; ++at) {
    const auto around = [at](std::string_view middle) {
      return std::string(at, 'a') + std::string(middle) + std::string(17, 'z');
    };
    for (const auto& [character, escaped, without_html] : {
             Case{"<", "\\u003c", "<"},
             Case{"&", "\\u0026", "&"},
             Case{"\"", "\\\"", "\\\""},
             Case{"\\", "\\\\", "\\\\"},
             Case{"\n", "\\n", "\\n"},
             Case{"\x1F", "\\u001f", "\\u001f"},
             Case{"\u2029", "\\u2029", "\\u2029"},
             Case{"\u2026", "\u2026", "\u2026"},
             Case{"\xFF", "\uFFFD", "\uFFFD"},
         }) {
      const Json text = around(character);
      EXPECT_EQ(text.Dump(), '"' + around(escaped) + '"') << at << ' ' << character;
      EXPECT_EQ(text.Dump({.escape_html = false}), '"' + around(without_html) + '"') << at << ' ' << character;
      // A raw text keeps its escapes and gains those of the style.
      JsonWriter raw({});
      raw.Raw(text.Dump({.escape_html = false}));
      // Finish is called on a moved writer, so raw is not to be used after this.
      EXPECT_EQ(std::move(raw).Finish(), text.Dump()) << at << ' ' << character;
    }
  }
}

TEST(Json, CanonicalFormSortsKeysAndShortensNumbers) {
  // Plain digits are kept below 1e21 and down to 0.000001, with an exponent beyond. Whole numbers
  // stay exact past 2^53, and an exponent too large to work with leaves the number's spelling
  // alone.
  for (const auto& [text, canonical] : Table{
           {R"({"b":[{"z":1,"Z":2}],"a":null})", R"({"a":null,"b":[{"Z":2,"z":1}]})"},
           {"[1.50,100e-2,1E3,-0.0,-12.5e-1,0.10000000000000001]", "[1.5,1,1000,0,-1.25,0.1]"},
           {"[1e20,1e21,0.000001,0.00000012]", "[100000000000000000000,1e+21,0.000001,1.2e-7]"},
           {"[9007199254740993.0,18446744073709551615]", "[9007199254740993,18446744073709551615]"},
           {"[10e999,1e-999]", "[1e+1000,0]"},
           {"[1e99999999999999999999,-1E+99999999999999999999]", "[1e99999999999999999999,-1E+99999999999999999999]"},
       }) {
    EXPECT_EQ(Parsed(text).Canonical().Dump(), canonical);
  }
  EXPECT_EQ(Json(0.1 + 0.2).Dump(), "0.30000000000000004");
  EXPECT_TRUE(Json(std::nan("")).IsNull());
}

TEST(Json, IntIsExact) {
  EXPECT_EQ(Parsed("-9223372036854775808").Int(), INT64_MIN);
  EXPECT_EQ(Parsed("9.223372036854775807e18").Int(), INT64_MAX);
  EXPECT_EQ(Parsed("0.0").Int(), 0);
  // One above the largest value, a fraction that a double would round away to 1, an enormous
  // exponent, and a string that only looks like a number.
  for (const char* text : {"9223372036854775808", "1.0000000000000000001", "1e99999999999999999999", "\"1\""}) {
    EXPECT_EQ(Parsed(text).Int(), std::nullopt) << text;
  }
}

TEST(Json, ComparesByValue) {
  EXPECT_EQ(Parsed(R"({"a":1.0,"b":[{"c":0,"d":""}]})"), Parsed(R"({"b":[{"d":"","c":-0}],"a":1})"));
  // The first pair is equal once rounded to double, so it differs only if numbers are compared
  // exactly.
  for (const auto& [a, b] : Table{{"9007199254740993", "9007199254740992"},
                                  {"1e99999999999999999999", "1e99999999999999999998"},
                                  {"[1,2]", "[2,1]"},
                                  {"1", "\"1\""},
                                  {"{}", "null"},
                                  {R"({"a":null})", R"({"b":null})"},
                                  {R"({"a":1,"b":2})", R"({"b":1,"a":2})"}}) {
    EXPECT_NE(Parsed(a), Parsed(b)) << a;
  }
}

TEST(Json, EditsMembersInPlace) {
  // The first Set turns the string into an object. Setting "c" again changes its value in place,
  // and erasing a missing key does nothing.
  Json json = "not an object yet";
  for (const char* key : {"c", "b", "a"}) json.Set(key, 1);
  json.Set("c", true);
  json.Erase("b");
  json.Erase("missing");
  EXPECT_EQ(json.Dump(), R"({"c":true,"a":1})");
}

}  // namespace
}  // namespace orbisk
