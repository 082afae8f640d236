/*
 * Tests the text helpers: trimming and splitting, case mapping, number parsing and formatting,
 * quoting, and the checking and repair of UTF-8. The inputs are chosen at the edges where a
 * simpler version would go wrong, such as bytes that are not valid UTF-8, numbers just out of
 * range and letters whose cases do not pair up. Parsers are compared by value or by the exact text
 * of their error.
 */
#include "base/text.h"

#include <gmock/gmock.h>

#include "tests/support/outcome.h"

namespace orbisk {
namespace {

using test::Outcome;
using testing::ElementsAre;

TEST(Text, TrimsAndSplits) {
  EXPECT_EQ(TrimSpace("\u00A0\t a \u00E0\r\n"), "a \u00E0");  // The last byte of the letter is that of the odd blank.
  EXPECT_EQ(TrimSpace(" \n"), "");
  // The second argument is a set of characters, not a prefix; the quote between the letters stays.
  EXPECT_EQ(Trim("\"'a\"b'", "\"'"), "a\"b");
  EXPECT_EQ(Trim("...", "."), "");
  // Three separators make four pieces, and the empty ones are kept.
  EXPECT_THAT(Split("::a::::b", "::"), ElementsAre("", "a", "", "b"));
  EXPECT_THAT(Split("", ","), ElementsAre(""));
  EXPECT_THAT(SplitWords("  10 \t mail.example.\n"), ElementsAre("10", "mail.example."));
  // What was put in is not searched again, or this would have no end.
  EXPECT_EQ(ReplaceAll("aaa", "a", "aa"), "aaaaaa");
}

// Simple folding: one character for one, so that the forms of a letter meet, and the Turkish i stays apart.
TEST(Text, FoldsCaseBeyondASCII) {
  struct Case {
    const char* text;
    const char* folded;
  };
  // The long s and the Kelvin sign fold to "s" and "k", and both small sigmas to one. An invalid
  // byte passes through. The literal is split after `\xFF` because a "b" right behind it would be
  // read as another hex digit.
  for (const Case& it : {Case{"MiXeD 09", "mixed 09"}, Case{"\u00C9T\u00C9", "\u00E9t\u00E9"},
                         Case{"\u03A3\u03C3\u03C2", "\u03C3\u03C3\u03C3"}, Case{"\u017F\u212A", "sk"},
                         Case{"\u00DF\u1E9E", "\u00DF\u00DF"}, Case{"\u0130\u0131I", "\u0130\u0131i"},
                         Case{"a\xFF"
                              "b",
                              "a\xFF"
                              "b"}}) {
    EXPECT_EQ(FoldCase(it.text), it.folded) << it.text;
  }
}

TEST(Text, LowersCaseBeyondASCII) {
  struct Case {
    const char* text;
    const char* lower;
  };
  for (const Case& it :
       {Case{"MiXeD 09", "mixed 09"}, Case{"\u00C9T\u00C9", "\u00E9t\u00E9"}, Case{"\u03A3\u03C2", "\u03C3\u03C2"},
        Case{"\u0130\u0131I", "i\u0131i"}, Case{"\u212A\u017F", "k\u017F"},
        Case{"A\xFF"
             "B",
             "a\xFF"
             "b"}}) {
    EXPECT_EQ(LowerCase(it.text), it.lower) << it.text;
  }
}

TEST(Text, RaisesCaseBeyondASCII) {
  struct Case {
    const char* text;
    const char* upper;
  };
  // The sharp s has no single capital here and stays. U+01C6 becomes the full capital U+01C4, not
  // the title form between them.
  for (const Case& it :
       {Case{"MiXeD 09", "MIXED 09"}, Case{"\u00E9t\u00E9", "\u00C9T\u00C9"}, Case{"\u03C3\u03C2", "\u03A3\u03A3"},
        Case{"\u0131\u017F\u01C6", "IS\u01C4"}, Case{"\u00DF", "\u00DF"},
        Case{"a\xFF"
             "b",
             "A\xFF"
             "B"}}) {
    EXPECT_EQ(UpperCase(it.text), it.upper) << it.text;
  }
}

TEST(Text, ParsesOnlyWholeNumbers) {
  EXPECT_EQ(*ParseInt("+007"), 7);
  EXPECT_EQ(*ParseInt("-9223372036854775808"), INT64_MIN);
  EXPECT_EQ(*ParseFloat("+1.5e3"), 1500);
  // One more than the largest 64-bit value. Digits that do not fit are told apart from text that
  // is no number.
  EXPECT_EQ(Outcome(ParseInt("9223372036854775808")), R"(parsing "9223372036854775808": value out of range)");
  for (const char* text : {"", "+", "+-1", "++1", " 1", "1 ", "1.0", "0x1", "1_0"}) {
    EXPECT_EQ(Outcome(ParseInt(text)), fmt::format(R"(parsing "{}": invalid syntax)", text));
  }
  EXPECT_FALSE(ParseBool("tRUE").ok());
}

TEST(Text, ParsesFloatsInEveryForm) {
  const auto seen = [](const std::string& text) {
    const auto number = ParseFloat(text);
    return number.ok() ? FormatFloat(*number) : number.error().Text();
  };
  // Long enough to pass a double's range by digits alone, so that the exponent has to be weighed
  // together with them: "0.0", 400 zeros and "1e10" make 1e-392, which is read as 0, while "1",
  // the zeros and "e-10" make 1e390, which is out of range.
  const std::string many_zeros(400, '0');
  for (const auto& [text, number] : std::initializer_list<std::pair<std::string, std::string>>{
           {"+1.5e3", "1500"},
           {".5", "0.5"},
           {"5.", "5"},
           {"-0x1.8p1", "-3"},
           {"0X.8P+0", "0.5"},
           {"4e-320", "4e-320"},
           {"1e-400", "0"},
           {"-0.0000e-99999999999999999999", "-0"},
           {"0.0" + many_zeros + "1e10", "0"},
           {"INF", "+Inf"},
           {"-Infinity", "-Inf"},
           {"nan", "NaN"},
       }) {
    EXPECT_EQ(seen(text), number) << text;
  }
  for (const std::string& text :
       {std::string("1e400"), std::string("1e99999999999999999999"), "1" + many_zeros + "e-10"}) {
    EXPECT_EQ(seen(text), fmt::format("parsing {}: value out of range", Quote(text)));
  }
  // A hexadecimal number needs its "p" exponent, so "0x1" is refused while "0X.8P+0" above is 0.5.
  // A sign is taken before an infinity, but not before "nan".
  for (const char* text : {"1.5m", "0x1", "0x", "0xp1", "nan(1)", "+nan", "infinit", " 1", "1_0", "e5", "", "-"}) {
    EXPECT_EQ(seen(text), fmt::format(R"(parsing "{}": invalid syntax)", text));
  }
}

TEST(Text, QuotesWhatCannotBeSeen) {
  // The accented letter can be seen and stays. The no-break space and the direction override
  // cannot, and are escaped as code points; a byte that is not valid UTF-8 is escaped as a byte.
  EXPECT_EQ(Quote("a\"\\\n\t\x01\x7F\xFF\u00E9\u00A0\u202E"),
            "\""
            R"(a\"\\\n\t\x01\x7f\xff)"
            "\u00E9"
            R"(\u00a0\u202e")");
  EXPECT_EQ(Quote("\uE000\U0001F600\U000E0001\U0010FFFF"),
            "\""
            R"(\ue000)"
            "\U0001F600"
            R"(\U000e0001\U0010ffff")");
}

TEST(Text, FormatsFloatsInTheShorterForm) {
  // The exponent form starts at 1e6 and below 0.0001, and has at least two digits.
  const std::pair<double, const char*> cases[] = {
      {0, "0"},       {0.1, "0.1"},       {-2.5, "-2.5"},  {999999, "999999"},
      {1e6, "1e+06"}, {0.0001, "0.0001"}, {1e-5, "1e-05"}, {1234567.8, "1.2345678e+06"}};
  for (const auto& [number, text] : cases) EXPECT_EQ(FormatFloat(number), text);
}

TEST(Text, RepairsUtf8ByteByByte) {
  EXPECT_TRUE(IsValidUtf8("a\u00E9\uFFFD\U0010FFFF"));
  // Long runs of ASCII are passed over many bytes at a time: what comes after one is still checked.
  for (size_t at = 0; at <= 140; ++at) {
    EXPECT_TRUE(IsValidUtf8(std::string(at, 'a') + "\u00E9" + std::string(70, 'b'))) << at;
    // 0xC3 opens a two-byte sequence, and the "b" after it cannot close it.
    EXPECT_FALSE(IsValidUtf8(std::string(at, 'a') + "\xC3" + std::string(70, 'b'))) << at;
  }
  // A stray continuation, an overlong form, a surrogate, a code beyond the last, and a sequence cut short.
  for (const std::string text : {"\x80", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x82"}) {
    for (size_t at = 0; at <= 70; ++at) {
      // 2 is the byte length of the accented letter, so the bad bytes go in behind it and do not
      // split it.
      EXPECT_FALSE(IsValidUtf8(("\u00E9" + std::string(70, 'a')).insert(2 + at, text))) << Quote(text) << " at " << at;
    }
    // One replacement character for each bad byte: the two bytes of the sequence cut short give
    // two.
    EXPECT_EQ(ToValidUtf8("a" + text), "a" + ReplaceAll(std::string(text.size(), '?'), "?", "\uFFFD"));
  }
}

}  // namespace
}  // namespace orbisk
