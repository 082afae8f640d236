// What the client will refuse of a policy document, each finding at the member's path as the document writes it.
#include "providers/imaging/policy_documents.h"

#include <gmock/gmock.h>

#include "apiclient/road/operation.h"

namespace orbisk::imaging_provider {
namespace {

using testing::ElementsAreArray;
using testing::IsEmpty;

// Findings are compared in order, and that order follows the member paths rather than the
// document: the first video case writes rolloutDuration before output, yet
// output.perceptualQuality is expected first.
TEST(DocumentChecks, FindingsNameTheMembersByTheirPaths) {
  struct Case {
    const PolicyDocuments& kind;
    std::string_view json;
    std::vector<DocumentFinding> findings;
  };
  // Limits are tried one step outside, as with 604801 against 604800 and 101 against 100. List
  // indexes count from zero, so "bmp" is allowedFormats[1]; the empty text after it draws no
  // finding. Format names are case-sensitive, hence "GIF" is refused. A variable of type string
  // may lack a default, as variables[0] does, but one of type number may not, as variables[1]
  // shows.
  const Case kCases[] = {
      {ImageDocuments(),
       R"({"rolloutDuration": 604801, "serveStaleDuration": -1, "hosts": ["a"]})",
       {{"rolloutDuration", "must be no greater than 604800"}, {"serveStaleDuration", "must be no less than 0"}}},
      {ImageDocuments(),
       R"({"output": {"adaptiveQuality": 101, "allowedFormats": ["png", "bmp", ""], "forcedFormats": ["GIF"],
           "perceptualQuality": "best", "perceptualQualityFloor": 101, "quality": {"var": "q"}}})",
       {{"output.adaptiveQuality", "must be no greater than 100"},
        {"output.allowedFormats[1]", "must be a valid value"},
        {"output.forcedFormats[0]", "must be a valid value"},
        {"output.perceptualQuality", "must be a valid value"},
        {"output.perceptualQualityFloor", "must be no greater than 100"}}},
      {ImageDocuments(),
       R"({"variables": [{"name": "a", "type": "string"}, {"name": "b", "type": "number"},
           {"type": "integer", "defaultValue": "1"},
           {"name": "d", "type": "number", "defaultValue": "1", "enumOptions": [{"id": "i", "value": "v"}, {"id": "j"}]}]})",
       {{"variables[1].defaultValue", "cannot be blank"},
        {"variables[2].name", "cannot be blank"},
        {"variables[2].type", "must be a valid value"},
        {"variables[3].enumOptions[1].value", "cannot be blank"}}},
      {VideoDocuments(),
       R"({"rolloutDuration": 3599, "output": {"perceptualQuality": "best", "videoAdaptiveQuality": {"var": "v"}}})",
       {{"output.perceptualQuality", "must be a valid value"}, {"rolloutDuration", "must be no less than 3600"}}},
      // What the client takes: the bounds themselves, variables in place of values, and transformations, whose
      // kinds it leaves to the platform.
      {ImageDocuments(),
       R"({"rolloutDuration": 3600, "serveStaleDuration": 2592000, "output": {"adaptiveQuality": 1,
           "allowedFormats": ["avif"], "perceptualQuality": {"var": "q"}},
           "transformations": [{"transformation": "Append"}]})",
       {}},
      {VideoDocuments(), R"({"output": {"perceptualQuality": "high"}})", {}},
  };
  for (const Case& c : kCases) {
    const auto findings = CheckPolicyDocument(c.kind, c.json);
    // A document that cannot be decoded has no findings to dereference, so the assertion ends the
    // test here instead of going on to the next row.
    ASSERT_TRUE(findings.ok()) << c.json << ": " << findings.error().Text();
    // For the rows with an empty list this demands that there be no finding at all.
    EXPECT_THAT(*findings, ElementsAreArray(c.findings)) << c.json;
  }
}

// Follows a finding from the check to the error shown to the user, then the two other outcomes: no
// findings, which is success, and a document that never decodes, which fails before there is
// anything to refuse.
TEST(DocumentChecks, TheApplyRefusesInTheClientsWordsAndADocumentThatCannotBeReadFailsAsItsDecoding) {
  const auto findings = CheckPolicyDocument(ImageDocuments(), R"({"output": {"allowedFormats": ["bmp"]}})");
  ASSERT_TRUE(findings.ok());
  const Status refused = RefusePolicyDocument(*findings);
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().Summary(),
            "upsert policy: struct validation:\noutput.allowedFormats[0]: must be a valid value");
  // The detail repeats the finding with the attribute's name in front and a blank line after it;
  // only this start is pinned, so the text that follows may vary.
  EXPECT_THAT(std::string(refused.error().Detail()),
              testing::StartsWith("json: output.allowedFormats[0]: must be a valid value\n\n"));
  // The error is attached to the whole json attribute, since the member's path lies inside that
  // text and is given only in the message.
  EXPECT_EQ(refused.error().Attribute(), "json");
  // The error must also keep its kind, so that code can recognise it without reading the words.
  EXPECT_TRUE(refused.error().Is(api::ErrStructValidation));
  EXPECT_TRUE(RefusePolicyDocument({}).ok());

  const auto unread = CheckPolicyDocument(ImageDocuments(), R"({"rolloutDuration": "long"})");
  ASSERT_FALSE(unread.ok());
  // The expected text is taken from the decoder itself, so this holds the check to passing the
  // decoding error on unchanged, whatever its wording.
  EXPECT_EQ(unread.error().Text(), ImageDocuments().decode(R"({"rolloutDuration": "long"})").error().Text());
}

}  // namespace
}  // namespace orbisk::imaging_provider
