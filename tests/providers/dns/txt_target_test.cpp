/*
 * Checks that a TXT target has one canonical spelling, a list of quoted strings, by running rows
 * of input and expected text through NormalizeTarget. Input that cannot be read as zone-file text
 * is expected as one literal string, and a string over 255 bytes as an error.
 */
#include "providers/dns/txt_target.h"

#include <gtest/gtest.h>

namespace orbisk::dns_provider {
namespace {

TEST(TxtTarget, HasOneCanonicalForm) {
  const std::pair<std::string, std::string> cases[] = {
      {"", R"("")"},
      {"  ", R"("")"},
      {"two   words", R"("two" "words")"},
      {R"x(word"quoted ;()""")x", R"x("word" "quoted ;()" "")x"},
      {R"("a\"b" "\\" "\009")", R"("a\"b" "\\" "\009")"},
      {R"(a\"b \q \0651)", R"("a\"b" "q" "A1")"},
      {"(a (b) c", R"("a" "b" "c")"},

      // Semicolons.
      {"v=DMARC1; p=reject", R"("v=DMARC1; p=reject")"},
      {R"(v=DMARC1\; p=reject)", R"("v=DMARC1;" "p=reject")"},
      {R"(a\;b; c\"d)", R"("a;b; c\"d")"},
      {R"("data" ; comment)", R"("data")"},
      {R"(v=DMARC1; rua="mailto:d@example.com")", R"("v=DMARC1; rua=\"mailto:d@example.com\"")"},
      {R"("a" b; "c")", R"("\"a\" b; \"c\"")"},

      // Characters that are not printable ASCII.
      {"a\tb\nc\x7f", R"("a\009b\010c\127")"},
      {"é", R"("\233")"},
      {"ł€😀", R"("\197\130\226\130\172\240\159\152\128")"},

      // What is no zone-file syntax is one literal string.
      {"5\" disk\t\n€", R"("5\" disk\009\010\226\130\172")"},
      {"a ) b", R"x("a ) b")x"},
      {R"(("a" ; b)", R"("(\"a\" ; b")"},
      {R"(a \256)", R"("a \\256")"},
      {R"(a \12)", R"("a \\12")"},
      {R"(a \1x2)", R"("a \\1x2")"},
      {R"(a b\)", R"("a b\\")"},
      {R"(a; b\)", R"("a; b\\")"},
  };
  for (const auto& [target, canonical] : cases) {
    EXPECT_EQ(NormalizeTarget(target).ValueOr("failure"), canonical) << target;
    // The canonical form must come back unchanged, or a value once normalized would differ from
    // itself the next time.
    EXPECT_EQ(NormalizeTarget(canonical).ValueOr("failure"), canonical);
  }
}

TEST(TxtTarget, AStringHasAtMost255Bytes) {
  const std::string longest(255, 'a');
  EXPECT_TRUE(NormalizeTarget(longest + " " + longest).ok());
  // The limit is per string and in bytes. The second target stays one string because of its
  // semicolon, 7 + 255 bytes, and the third has 253 letters plus the three bytes of €, so 256.
  for (const std::string& target : {longest + "a", "k=rsa; " + longest, longest.substr(2) + "€"}) {
    const auto outcome = NormalizeTarget(target);
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.error().Text(), "normalizing txt record targed '" + target + "' failed");
  }
}

}  // namespace
}  // namespace orbisk::dns_provider
