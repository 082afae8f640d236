/*
 * Tests the validators that check option texts against patterns, the one that accepts a text if
 * any of several checks does, and the function that splits large repeat counts in a pattern. Most
 * tests call a validator directly and look only at whether it gives an error; the others compare
 * the exact messages. Texts are chosen close to the edge of what a pattern allows, so that a
 * change in how patterns are read shows up.
 */
#include "providers/property/ruleformats/validations.h"

#include <gmock/gmock.h>

#include "providers/property/ruleformats/large_counts.h"

namespace orbisk::ruleformats {
namespace {

// Only errors count, so a text that merely draws a warning passes. The path is empty because the
// messages are not looked at here.
bool Passes(const tf::Validator& validator, const std::string& text) { return !validator(text, {}).HasError(); }

// The letter a is also a hexadecimal digit, so the same helper serves the fingerprint patterns.
std::string Letters(size_t count) { return std::string(count, 'a'); }

TEST(OptionPatterns, ThePublishedOnesCompileAndMatch) {
  struct Case {
    // The pattern is searched for within the text and need not cover it. Without anchors,
    // [2|4|5][0-9][0-9] accepts 34999 because of the 499 inside, and refuses 3999, where neither
    // 399 nor 999 fits.
    std::string pattern;
    std::string good;
    std::string bad;  // Empty where every text passes.
  };
  // Several rows fix how the syntax is read: $ does not match before a final line break ("10d\n"
  // fails), \d means ASCII digits only, and a comma in a class is an ordinary character ("5,B"
  // passes). Others fix lengths: ten groups of at most 1 + 250 + 1 letters make 2520, so 2521
  // fail.
  const Case cases[] = {
      {R"(^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$)", "01234567-89ab-cdef-0123-456789abcdef",
       "01234567-89AB-cdef-0123-456789abcdef"},
      {R"(^[0-9]+[DdHhMmSs]$)", "10d", "10d\n"},
      {R"(^\d+[K,M,G,T]B$)", "5,B", "5B"},
      {R"(^[0-9]+$)", "0", "-1"},
      {R"(^\d+$)", "7", "٣"},
      {R"(^[1-9]\d*$)", "10", "0"},
      {R"(^\d{3}$)", "404", "1000"},
      {R"(^[1-9]$|^[1-2]\d$|^30$)", "30", "31"},
      {R"(^(1[5-9][0-9]|1[0-9]{3}|[2-9][0-9]{2,3})$)", "150", "149"},
      {R"([2|4|5][0-9][0-9])", "34999", "3999"},
      {R"(^\d+(,\d+)*$)", "1,2", "1,"},
      {R"(^[0-9]+(-[0-9]+)*$)", "1-2", "1-"},
      {R"(^(([0-9]{3})(,?))+$)", "200404,", "20,404"},
      {R"(^[0-9 ]*$)", " ", "1,2"},
      {R"(^([a-zA-Z0-9][a-zA-Z0-9\-]{0,62})(\.[a-zA-Z0-9][a-zA-Z0-9\-]{0,62})+$)", "a.example", "a_b.example"},
      {R"(^(\.)?(([a-zA-Z]|[a-zA-Z][a-zA-Z0-9\-]*[a-zA-Z0-9])\.)+([A-Za-z]|[A-Za-z][A-Za-z0-9\-]*[A-Za-z0-9])$)",
       ".a.example", "1.example"},
      {R"(^(([a-zA-Z0-9]([a-zA-Z0-9_\-]*[a-zA-Z0-9])?)\.)+([a-zA-Z]+|xn--[a-zA-Z0-9]+)$)", "a_b.xn--p1ai", "a.b1"},
      {R"(^(([0-9]|[1-9][0-9]|1[0-9]{2}|2[0-4][0-9]|25[0-5])\.){3}([0-9]|[1-9][0-9]|1[0-9]{2}|2[0-4][0-9]|25[0-5])$)",
       "10.0.0.255", "10.0.0.256"},
      {R"(^[a-zA-Z0-9][a-zA-Z0-9\-]{0,63}$)", Letters(64), Letters(65)},
      {R"(^[^()<>@,;:\"/\[\]?{}\s]+$)", "X-A", "X/A"},
      {R"(^[^()<>@,;:\"\[\]?{}\s]+$)", "X/A", "X\"A"},
      {R"(^[^\s;]+$)", "a=b", "a\tb"},
      {R"(^[a-zA-Z0-9_\-*\.]+$)", "a*.b", "a b"},
      {R"(^[^:/?#\[\]@&]+$)", "a b", "a&b"},
      {R"(^[a-zA-Z0-9_\-\.]+$)", "a.b", "a*b"},
      {R"(^[\w-]+$)", "a-b_c", "é"},
      {R"(^[a-zA-Z0-9-]+$)", "a-1", "a_1"},
      {R"(^[a-zA-Z][a-zA-Z0-9-]*$)", "a1", "1a"},
      {R"(^[a-zA-Z0-9_-]{1,20}$)", Letters(20), Letters(21)},
      {R"(^[a-zA-Z0-9_-]{1,32}$)", Letters(32), Letters(33)},
      {R"(^[a-zA-Z0-9_-]{1,64}$)", Letters(64), Letters(65)},
      {R"(^[a-zA-Z0-9_-]+([^-].|[^v])$)", "a b", "a-v"},
      {R"(^[a-zA-Z0-9_-]+-v$)", "a-v", "a-w"},
      {R"(^[a-zA-Z0-9][a-zA-Z0-9_\+=,.@\-:/]{0,2047}$)", Letters(2048), Letters(2049)},
      {R"(^[0-9A-Za-z!@.,;:'"?-]{1,50}$)", "a\"?-", "a b"},
      {R"(^[a-zA-Z0-9\&\'\^\-\$\!\`\#\%\.\+\~\_\|\/]+$)", "a_`|/", "a\\"},
      {R"(^[^#\[\]@]+$)", "/a", "/[a]"},
      {R"(^[^\s]+$)", "a:b", "a b"},
      {R"(^/([^:#\[\]@/?]+/)*$)", "/a/b/", "/a/b"},
      {R"(^[a-zA-Z0-9\[\]/?#!=&_\-\.]+$)", "/a?[b]", "/a%"},
      {R"(^/)", "/ a", "a/"},
      {R"((/\S*)?$)", "any text", {}},
      {R"((http|https)://(\w+:{0,1}\w*@)?(\S+)(:[0-9]+)?(/|/([\w#!:.?+=&%@!\-/]))?)", "see http://a", "ftp://a"},
      {R"(^(0x)?[0-9a-fA-F]+$)", "0xFf", "0x"},
      {R"(^(0x)?[0-9a-fA-F]{32}$)", Letters(32), Letters(31)},
      {R"(^(0x)?[0-9a-fA-F]{64}$)", Letters(64), Letters(63)},
      {R"(^[a-f0-9]{40}$)", Letters(40), std::string(40, 'A')},
      {R"(^[0-9a-zA-Z]{24}$)", Letters(24), Letters(23)},
      {R"(^$|^[a-zA-Z2-9]{5}-[a-zA-Z2-9]{5}-[a-zA-Z2-9]{5}-[a-zA-Z2-9]{5}-[a-zA-Z2-9]{5}$)",
       "aaaaa-22222-bbbbb-33333-ccccc", "aaaaa-11111-bbbbb-33333-ccccc"},
      {R"(^[a-zA-Z0-9+/=_-]{1,1024}$)", Letters(1024), Letters(1025)},
      {R"(^[a-zA-Z0-9+/=_-]{1,40}$)", "a+/=", Letters(41)},
      {R"(^[a-zA-Z0-9]{1,128}$)", Letters(128), Letters(129)},
      {R"(^[0-9a-zA-Z]{10,}$)", Letters(10), Letters(9)},
      {R"(^[0-9a-zA-Z]{1,8}$)", Letters(8), Letters(9)},
      {R"(^[0-9a-zA-Z]*$)", "a1", "a-1"},
      {R"(^([a-zA-Z0-9\:\[\]\{\}\(\)\.\?_\-\*\+\^\$\\\/\|&=!]{1,250})$)", "^a\\.(b|c)$", Letters(251)},
      {R"(^[^\(\)]*\([^\(\)]+\)[^\(\)]*$)", "a(b)c", "(a)(b)"},
      {R"(^(([a-zA-Z0-9_\-]|\$[1-9]){1,250})$)", "a$1", "a$0"},
      {R"(^(([a-zA-Z0-9]|\$[1-9])(([a-zA-Z0-9\._\-]|\$[1-9]){0,250}([a-zA-Z0-9]|\$[1-9]))?){1,10}$)", Letters(2520),
       Letters(2521)},
      {R"(^-----BEGIN CERTIFICATE-----(.|\s)*-----END CERTIFICATE-----\s*$)",
       "-----BEGIN CERTIFICATE-----\nA\n-----END CERTIFICATE-----\n", "-----BEGIN CERTIFICATE-----"},
      {R"(^[a-zA-Z0-9_-]{1,255}$)", Letters(255), Letters(256)},
      {R"(^[a-zA-Z_][a-zA-Z0-9_]{0,31}$)", "_a1", Letters(33)},
      {R"(^[A-Z0-9-]+$)", "A-1", "a"},
  };
  for (const auto& [pattern, good, bad] : cases) {
    const tf::Validator validator = validateRegexOrVariable(pattern);
    EXPECT_TRUE(Passes(validator, good)) << pattern;
    // A row without a bad text tries the empty text here and expects it to pass. This validator
    // accepts an empty text whatever the pattern, so a row cannot ask for it to be refused.
    EXPECT_EQ(Passes(validator, bad), bad.empty()) << pattern;
  }
}

TEST(OptionPatterns, AVariableReferenceHasBracesAroundSomethingOnOneLine) {
  // The pattern gets {{.+}} as a further alternative. It has no anchors, so text may surround the
  // reference; the plus asks for at least one character between the braces, and the dot does not
  // match a line break.
  const tf::Validator validator = validateRegexOrVariable("^[0-9]+$");
  for (const char* good : {"", "{{a}}", "x {{user.A}} y"}) EXPECT_TRUE(Passes(validator, good)) << good;
  for (const char* bad : {"{{}}", "{a}", "{{a\nb}}", "{{a}"}) EXPECT_FALSE(Passes(validator, bad)) << bad;
}

// A backtracking search would try both alternatives for each blank, and never end.
TEST(OptionPatterns, ALongCertificateWithoutItsEndIsRefusedPromptly) {
  const tf::Validator pem = validateRegex(R"(^-----BEGIN CERTIFICATE-----(.|\s)*-----END CERTIFICATE-----\s*$)");
  EXPECT_FALSE(Passes(pem, "-----BEGIN CERTIFICATE-----" + std::string(100'000, ' ')));
}

TEST(OptionPatterns, AListElementHasNoNameInTheMessage) {
  // The last step of the path is an index, so no name follows the word "value", unlike "value
  // water:" for an attribute. The text is quoted with its line break escaped, which keeps the
  // message on one line.
  EXPECT_EQ(validateRegex("^a")("b\n", tf::Path().Attribute("list").Index(0)).all().at(0).summary,
            R"(value "b\n" does not match the pattern "^a")");
}

// Takes warnings as well as errors, in the order in which they were added.
std::vector<std::string> Summaries(const tf::Diagnostics& findings) {
  std::vector<std::string> summaries;
  for (const tf::Diagnostic& finding : findings.all()) summaries.push_back(finding.summary);
  return summaries;
}

TEST(OptionChecks, AnyPassesWhatOnePassesAndOtherwiseGivesAllInOrder) {
  const tf::Path path = tf::Path().Attribute("water");
  const tf::Validator any = validateAny({tf::StringIsEmpty, validateRegexOrVariable("^(HOT|COLD)$")});
  for (const char* good : {"", "HOT", "{{user.T}}"}) EXPECT_TRUE(any(good, path).all().empty()) << good;
  // When no check passes, the findings of both appear, in the order in which the checks were
  // listed.
  EXPECT_THAT(Summaries(any("warm", path)),
              testing::ElementsAre(R"(expected "water" to be an empty string: got warm)",
                                   R"(value water: "warm" does not match the pattern "^(HOT|COLD)$|{{.+}}")"));

  const tf::Validator warns = [](const tf::Value&, const tf::Path&) {
    tf::Diagnostics findings;
    findings.AddWarning("only a warning");
    return findings;
  };
  // A check that only warns counts as passed. It stands between two that fail, so neither an
  // earlier nor a later error may survive, and the warning itself is dropped too.
  EXPECT_TRUE(validateAny({tf::StringIsEmpty, warns, tf::StringIsEmpty})("warm", path).all().empty());
  // With no checks in the list there is nothing to refuse the text, so it passes.
  EXPECT_TRUE(validateAny({})("warm", path).all().empty());
}

TEST(LargeCounts, AreSplitAndAllElseIsKept) {
  // The parts add up to the old range: at least 1000 + 500 + 0 = 1500 and at most 1000 + 1000 +
  // 100 = 2100. The lazy mark at the end may go, since it changes how much is matched but not
  // whether a text matches.
  EXPECT_EQ(SplitLargeCounts("é{1500,2100}?"), "é{1000,1000}é{500,1000}é{0,100}");
  // What is repeated is the whole class: a bracket right after the opening one, an escaped bracket
  // and a brace are its members and do not end it.
  EXPECT_EQ(SplitLargeCounts(R"([]\]{]{1001})"), R"([]\]{]{1000,1000}[]\]{]{1,1})");
  // Nested counts multiply: twice 600 is 1200 and over 1000, although each count alone is small.
  // The outer one is written out as two copies and a star.
  EXPECT_EQ(SplitLargeCounts("((a{600})|b){2,}"), "((a{600})|b){1,1}((a{600})|b){1,1}((a{600})|b)*");
  // These stay as they are: a code point, an escaped brace, a class and {,2000} are not counts, 10
  // times 100 is just 1000, and unbalanced parentheses are handed back untouched.
  for (const char* kept : {R"(\x{2028}\{2000}[{2000}]{{.+}})", "(a{10}){100}a{,2000}", "a)(b"}) {
    EXPECT_EQ(SplitLargeCounts(kept), kept);
  }
}

}  // namespace
}  // namespace orbisk::ruleformats
