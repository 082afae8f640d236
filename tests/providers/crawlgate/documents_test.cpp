// The product's IDs and JSON documents, called directly: how an ID splits, which documents are the same, and the one
// form in which documents are stored.
#include <gmock/gmock.h>

#include "base/json.h"
#include "providers/crawlgate/documents.h"
#include "providers/crawlgate/resource_id.h"

namespace orbisk::crawlgate_provider {
namespace {

using testing::ElementsAre;

TEST(CrawlgateIDs, SplitIntoExactlyTheirParts) {
  EXPECT_THAT(*splitID("12:ab", 2, "configID:actionID"), ElementsAre("12", "ab"));
  EXPECT_THAT(*splitID("12::", 3, "configID:securityPolicyID:categoryID"), ElementsAre("12", "", ""));
  for (const char* id : {"12", "12:ab:cd"}) {
    EXPECT_EQ(splitID(id, 2, "configID:actionID").error().Text(),
              fmt::format("ID '{}' incorrectly formatted: should be of form 'configID:actionID'", id));
  }
  EXPECT_EQ(*ParseNumber("0042", "configID"), 42);
  for (const char* number : {"4x", "2147483648"}) {
    const Error error = ParseNumber(number, "configID:actionID").error();
    EXPECT_THAT(error.Summary(), testing::StartsWith(fmt::format("parsing \"{}\": ", number)));
    EXPECT_EQ(error.Detail(), "The ID should be of the form 'configID:actionID'.");
  }
}

TEST(CrawlgateDocuments, AreTheSameWhenTheirJSONIs) {
  struct Case {
    const char* old_text;
    const char* new_text;
    bool same;
  };
  const Case cases[] = {
      {R"({ "a": 1, "b": [1, 2] })", R"({"b":[1,2],"a":1.0})", true},
      {R"({"a": "\u0041"})", R"({"a": "A"})", true},
      {R"({"a": 1, "a": 2})", R"({"a": 2})", true},
      {R"({"b": [1, 2]})", R"({"b": [2, 1]})", false},
      {"", "{}", false},
      {"{", "{", false},
      {"null", "null", true},
      {"1e0", "1", true},
      // Numbers are the same when their doubles are, though the stored form keeps every digit.
      {R"({"n": [9007199254740993]})", R"({"n": [9007199254740992]})", true},
      {"0.1", "0.10000000000000002", false},
  };
  for (const Case& it : cases) {
    EXPECT_EQ(suppressEquivalentJSONDiffsGeneric(it.old_text, it.new_text), it.same)
        << it.old_text << " " << it.new_text;
  }
}

// A whole number keeps all its digits, so that a write sends back what the platform gave.
TEST(CrawlgateDocuments, AreStoredCompactSortedAndEscaped) {
  const Json document = *Json::Parse(R"({"z": {"b": 1.50, "a": "<&>"}, "n": 1e6, "big": 12345678901234567890})");
  EXPECT_EQ(EncodeDocument(document),
            R"({"big":12345678901234567890,"n":1000000,"z":{"a":"\u003c\u0026\u003e","b":1.5}})");
}

}  // namespace
}  // namespace orbisk::crawlgate_provider
