// What the client makes of answers: items, links, headers, problems and validation reports.
#include <fmt/format.h>

#include "apiclient/propctl/account.h"
#include "apiclient/propctl/activation.h"
#include "apiclient/propctl/cp_code.h"
#include "apiclient/propctl/edge_hostname.h"
#include "apiclient/propctl/hostname.h"
#include "apiclient/propctl/include.h"
#include "apiclient/propctl/include_activation.h"
#include "apiclient/propctl/property.h"
#include "apiclient/propctl/rule_tree.h"
#include "apiclient/propctl/version.h"
#include "base/text.h"
#include "tests/apiclient/propctl/fixture.h"

namespace orbisk::propctl {
namespace {

using testing::StartsWith;
using Answers = ClientTest;

// The list under every key that a single read looks at.
std::string Lists(std::string_view items) {
  // Puts the same list under six keys, so one answer serves reads of different resources. The
  // doubled braces are literal ones for fmt: Lists("") puts {"items":[]} in place of each @.
  return ReplaceAll(R"({"properties":@,"versions":@,"activations":@,"includes":@,"cpcodes":@,"edgeHostnames":@})", "@",
                    fmt::format(R"({{"items":[{}]}})", items));
}

std::string Links(std::string_view link) {
  return ReplaceAll(R"({"propertyLink":@,"versionLink":@,"activationLink":@,"includeLink":@,"cpcodeLink":@,)"
                    R"("edgeHostnameLink":@})",
                    "@", Quote(link));
}

// For values used inside a larger expression, where the ASSERT macros don't fit because they
// return from a void function. The exception ends the test with the error's text, which GoogleTest
// reports as a failure.
template <class T>
T Must(Result<T> result) {
  if (!result.ok()) throw std::runtime_error(result.error().Text());
  return *std::move(result);
}

template <class T>
void ExpectFailure(const Result<T>& result, const Sentinel& sentinel, std::string_view text) {
  EXPECT_EQ(Outcome(result), text);
  EXPECT_TRUE(result.Is(sentinel)) << text;
}

TEST_F(Answers, ASingleReadTakesTheFirstItem) {
  // The second item is blank, so a read that took the last one would give an empty string. The
  // four keys are there because the resources keep their text in different fields.
  Answer(200, Lists(R"({"note":"first","includeName":"first","cpcodeName":"first","domainPrefix":"first"},{})"));
  const auto property = Must(client.GetProperty(ctx, {"p"}));
  EXPECT_EQ(property.Property.Note, "first");
  EXPECT_EQ(property.Properties.Items.size(), 2);
  EXPECT_EQ(Must(client.GetPropertyVersion(ctx, {"p", 7})).Version.Note, "first");
  EXPECT_EQ(Must(client.GetLatestVersion(ctx, {"p"})).Version.Note, "first");
  EXPECT_EQ(Must(client.GetActivation(ctx, {"p", "c", "g", "a"})).Activation.Note, "first");
  EXPECT_EQ(Must(client.GetInclude(ctx, {"c", "g", "i"})).Include.IncludeName, "first");
  EXPECT_EQ(Must(client.GetIncludeVersion(ctx, {"i", 7, "c", "g"})).IncludeVersion.Note, "first");
  EXPECT_EQ(Must(client.GetIncludeActivation(ctx, {"i", "a"})).Activation.Note, "first");
  EXPECT_EQ(Must(client.GetCPCode(ctx, {"x", "c", "g"})).CPCode.Name, "first");
  EXPECT_EQ(Must(client.GetEdgeHostname(ctx, {"x", "c", "g"})).EdgeHostname.DomainPrefix, "first");
}

TEST_F(Answers, ASingleReadOfAnEmptyListIsNotFound) {
  Answer(200, Lists(""));
  // Checks one failure for both sentinels: the package's own and the general api::ErrNotFound. The
  // answer is a 200 here, so the not-found comes from the empty list and not from the status.
  const auto expect = [](const auto& result, std::string_view operation, std::string_view wanted) {
    ExpectFailure(result, ErrResourceNotFound, fmt::format("{}: resource not found: {}", operation, wanted));
    EXPECT_TRUE(result.Is(api::ErrNotFound)) << operation;
  };
  expect(client.GetProperty(ctx, {"p"}), "fetching property", "PropertyID: p");
  expect(client.GetPropertyVersion(ctx, {"p", 7}), "fetching property version", "Version 7 for PropertyID: p");
  expect(client.GetLatestVersion(ctx, {"p"}), "fetching latest property version", "latest version for PropertyID: p");
  expect(client.GetActivation(ctx, {"p", "c", "g", "a"}), "fetching activation", "ActivationID: a");
  expect(client.GetInclude(ctx, {"c", "g", "i"}), "get an Include", "IncludeID: i");
  expect(client.GetIncludeVersion(ctx, {"i", 7, "c", "g"}), "get an include version", "IncludeID: i");
  expect(client.GetIncludeActivation(ctx, {"i", "a"}), "get include activation", "ActivationID: a");
  expect(client.GetCPCode(ctx, {"x", "c", "g"}), "fetching CP Code", "CPCodeID: x");
  expect(client.GetEdgeHostname(ctx, {"x", "c", "g"}), "fetching edge hostname", "EdgeHostnameID: x");
}

class Creates : public ClientTest {
 protected:
  // The ID that each create gives, or its failure.
  std::vector<Result<std::string>> CreateAll() {
    // TRY leaves the lambda with the error when the create failed; otherwise the member pointer
    // picks the ID. to_string brings the fields to one type, so a version 7 compares as "7" like
    // any other ID.
    const auto id = [](const auto& result, auto member) -> Result<std::string> {
      return fmt::to_string(TRY(result).*member);
    };
    const ActivateIncludeRequest include{"i", 1, "STAGING", "", {"a"}};
    return {
        id(client.CreateProperty(ctx, {"c", "g", {{}, "p", "n"}}), &CreatePropertyResponse::PropertyID),
        id(client.CreatePropertyVersion(ctx, {"p", "c", "g", {1}}), &CreatePropertyVersionResponse::PropertyVersion),
        id(client.CreateActivation(ctx, {"p"}), &CreateActivationResponse::ActivationID),
        id(client.CreateCPCode(ctx, {"c", "g", {"p", "n"}}), &CreateCPCodeResponse::CPCodeID),
        id(client.CreateEdgeHostname(ctx, {"c", "g", {}, {"p", "w", "s", false, "", 0, "IPV4"}}),
           &CreateEdgeHostnameResponse::EdgeHostnameID),
        id(client.CreateInclude(ctx, {"c", "g", "n", "MICROSERVICES", "p"}), &CreateIncludeResponse::IncludeID),
        id(client.CreateIncludeVersion(ctx, {"i", 1}), &CreateIncludeVersionResponse::Version),
        id(client.ActivateInclude(ctx, include), &ActivationIncludeResponse::ActivationID),
        id(client.DeactivateInclude(ctx, include), &DeactivationIncludeResponse::ActivationID)};
  }
};

TEST_F(Creates, TakeTheIDFromTheLink) {
  // The slash inside the query must not count as a path separator: the ID is 7, not b.
  Answer(201, Links("/propctl/v1/things/7?contractId=a/b"));
  for (const auto& id : CreateAll()) EXPECT_EQ(id.ValueOr(Outcome(id)), "7");
}

TEST_F(Creates, FailWithoutALink) {
  Answer(201, "{}");
  for (const auto& id : CreateAll()) {
    EXPECT_THAT(Outcome(id), testing::EndsWith(R"(: response link URL is invalid: "" does not end in an ID)"));
    EXPECT_TRUE(id.Is(ErrInvalidResponseLink));
  }
}

TEST_F(Creates, AVersionMustBeANumber) {
  // A link that ends in "latest" does have a last segment; what fails is the step from that
  // segment to a number, which the creates of versions need.
  Answer(201, Links("/versions/latest"));
  ExpectFailure(client.CreatePropertyVersion(ctx, {"p", "c", "g", {1}}), ErrInvalidResponseLink,
                "creating property version: response link URL is invalid: version should be a number: latest");
  EXPECT_TRUE(client.CreateIncludeVersion(ctx, {"i", 1}).Is(ErrInvalidResponseLink));
}

TEST_F(Creates, APropertysNotFoundHasNoProblem) {
  Answer(test::Problem(404, "no such group"));
  ExpectFailure(client.CreateProperty(ctx, {"c", "g", {{}, "p", "n"}}), ErrResourceNotFound,
                "creating property: resource not found");
  EXPECT_TRUE(client.CreateProperty(ctx, {"c", "g", {{}, "p", "n"}}).Is(api::ErrNotFound));
}

TEST(Links, GiveTheirLastSegment) {
  // What follows ? or # is cut off before the last segment is taken, so neither the slash in #a/b
  // nor the bad escape in ?x=%zz spoils the link. Within the path a bad or cut escape does, even
  // in an earlier segment as in /v1/%zz/1, and a path that ends in a slash has no ID. A good
  // escape is decoded: a%20b gives "a b".
  const std::pair<std::string_view, std::string_view> kCases[] = {{"prp_1", "prp_1"},
                                                                  {"https://api.example/v1/prp_1#a/b", "prp_1"},
                                                                  {"/v1/a%20b?x=%zz", "a b"},
                                                                  {"/v1/properties/?id=1", "invalid"},
                                                                  {"https://api.example", "invalid"},
                                                                  {"/v1/%zz/1", "invalid"},
                                                                  {"/v1/1%2", "invalid"},
                                                                  {"/v1/\n1", "invalid"},
                                                                  {":", "invalid"}};
  for (const auto& [link, id] : kCases) EXPECT_EQ(ResponseLinkParse(link).ValueOr("invalid"), id) << link;
}

TEST_F(Answers, HeadersAreCopied) {
  const auto retry_after = [&](std::string value) {
    Answer(test::Response{.Body = Lists("{}")}.With("Retry-After", value));
    return Must(client.GetActivation(ctx, {"p", "c", "g", "a"})).RetryAfter;
  };
  // A value that is not a number gives 0 and does not fail the read.
  EXPECT_EQ(retry_after("120"), 120);
  EXPECT_EQ(retry_after("soon"), 0);

  Answer(test::Response{201, Links("/1")}
             .With("X-Limit-Includes-Per-Contract-Limit", "100")
             .With("X-Limit-Includes-Per-Contract-Remaining", "99"));
  // FieldsAre compares in the order of declaration, and the values differ, so two swapped headers
  // would show. These limits stay text.
  EXPECT_THAT(Must(client.CreateInclude(ctx, {"c", "g", "n", "MICROSERVICES", "p"})).ResponseHeaders,
              testing::FieldsAre("100", "99"));

  Answer(test::Response{.Body = "{}"}
             .With("x-limit-elements-per-property-remaining", "1")
             .With("x-limit-elements-per-property-limit", "2")
             .With("x-limit-max-nested-rules-per-include-remaining", "3")
             .With("x-limit-max-nested-rules-per-include-limit", "4"));
  EXPECT_THAT(Must(client.UpdateIncludeRuleTree(ctx, {"c", false, "g", "i", 1, {"", {.Name = "n"}}})).ResponseHeaders,
              testing::FieldsAre("1", "2", "3", "4"));
}

// A read that gives the answer as text fails as the read that decodes it for all but a misfit, which the client words
// for the caller as that read would.
TEST_F(Answers, ATreeLeftAsTextIsTheAnswersOwn) {
  // The odd spacing would not survive decoding and encoding again, so equality shows that the text
  // was passed through as it came.
  const std::string answer = R"({ "propertyVersion": 2, "rules" : {"name": "d", "options": {"z": 1.0}} })";
  Answer(200, answer);
  EXPECT_EQ(Must(client.GetRuleTreeText(ctx, {"p", 2})), answer);
  EXPECT_EQ(Must(client.GetIncludeRuleTreeText(ctx, {"c", "g", "i", 2})), answer);

  const std::string misfit = R"({"rules": {"name": 5}})";
  Answer(200, misfit);
  // A caller that decodes the text itself gets this bare cause and hands it to the client, which
  // puts the operation's words around it. The result must equal the failure of the decoding read
  // word for word and answer to the same sentinels.
  const Error cause = Decode<GetRuleTreeResponse>(misfit).error();
  const Error worded = client.UndecodedRuleTree(cause);
  EXPECT_EQ(worded.Text(), Outcome(client.GetRuleTree(ctx, {"p", 2})));
  EXPECT_TRUE(worded.Is(ErrGetRuleTree));
  EXPECT_TRUE(worded.Is(session::ErrUnmarshaling));
  EXPECT_EQ(client.UndecodedIncludeRuleTree(cause).Text(), Outcome(client.GetIncludeRuleTree(ctx, {"c", "g", "i", 2})));
  EXPECT_EQ(Must(client.GetRuleTreeText(ctx, {"p", 2})), misfit);

  // A refused status and a request without a version fail before the tree is decoded, so both
  // kinds of read must word them alike.
  Answer(404, R"({"title": "gone"})");
  EXPECT_EQ(Outcome(client.GetRuleTreeText(ctx, {"p", 2})), Outcome(client.GetRuleTree(ctx, {"p", 2})));
  EXPECT_EQ(Outcome(client.GetRuleTreeText(ctx, {"p"})), Outcome(client.GetRuleTree(ctx, {"p"})));
}

TEST_F(Answers, AvailableIncludesAreSortedByID) {
  // IDs, keys and document order all disagree: sorting by key would give inc_2, inc_3, inc_1, and
  // the order of the text inc_3, inc_1, inc_2.
  Answer(200,
         R"({"externalResources": {"include": {"b": {"id": "inc_3"}, "c": {"id": "inc_1"}, "a": {"id": "inc_2"}}}})");
  std::vector<std::string> ids;
  for (const auto& include : Must(client.ListAvailableIncludes(ctx, {"p", 1})).AvailableIncludes) {
    ids.push_back(include.IncludeID);
  }
  EXPECT_THAT(ids, testing::ElementsAre("inc_1", "inc_2", "inc_3"));

  // An answer without externalResources is an empty list, not a failure.
  Answer(200, "{}");
  EXPECT_TRUE(Must(client.ListAvailableIncludes(ctx, {"p", 1})).AvailableIncludes.empty());
}

TEST_F(Answers, AFailedValidationReportIsAnActivationError) {
  const auto read = [&](const std::string& flag, std::string_view message) {
    // The answer is a 200 with one blank activation, so the read has an item to return; the flag
    // named by the caller is what makes it fail.
    Answer(test::Ok({{"activations", {{"items", {test::json::object()}}}},
                     {"validations", {{"validationSummary", {{flag, true}, {"errorMessage", message}}}}}}));
    return client.GetIncludeActivation(ctx, {"i", "a"});
  };
  // The error is a JSON object within running text, so the client has to cut it out by its braces.
  // The object holds another one, so the cut must run to the last closing brace, not the first.
  constexpr char kMissing[] = R"(Rejected: {"messageId":"missing_compliance_record","errors":[{"title":"t"}]} (400))";
  for (const char* flag : {"hasClientError", "hasValidationError", "hasSystemError"}) {
    EXPECT_TRUE(read(flag, kMissing).Is(ErrComplianceRecordMissing)) << flag;
  }
  EXPECT_EQ(Outcome(read("hasValidationWarning", kMissing)), "ok");

  const auto other = read("hasSystemError", R"({"status": 500})");
  EXPECT_THAT(Outcome(other), StartsWith("get include activation: API error: \n{\n\t\"type\": \"\","));
  EXPECT_FALSE(other.Is(ErrComplianceRecordMissing));
  EXPECT_TRUE(other.Is(Error::Of(ActivationError{.Status = 500})));
  EXPECT_FALSE(other.Is(Error::Of(ActivationError{.Status = 400})));

  // The read still fails when the message holds no readable object, but then no ActivationError is
  // attached and As gives null. "} before {" has both braces in the wrong order, a case that a
  // search for the first and last brace must not take for a span.
  for (const char* message : {"", "no braces", "} before {", "{not JSON}"}) {
    const auto unreadable = read("hasSystemError", message);
    EXPECT_THAT(Outcome(unreadable), StartsWith("get include activation: ")) << message;
    EXPECT_FALSE(unreadable.As<ActivationError>()) << message;
  }
}

TEST_F(Answers, AProblemIsShownWithTheAnswersStatus) {
  Answer(400, R"({"statusCode":200,"detail":"a < b","errors":[{"z":1.0,"a":2}],"remaining":0})");
  EXPECT_EQ(Outcome(client.GetGroups(ctx)),
            "fetching groups: API error: \n"
            R"({
	"type": "",
	"detail": "a \u003c b",
	"statusCode": 400,
	"errors": [
		{
			"z": 1.0,
			"a": 2
		}
	],
	"remaining": 0
})");

  // A body that is not JSON becomes the detail, with its entities decoded and its tags left in:
  // &amp; turns into &.
  Answer(500, "<p>Tom &amp; Jerry</p>");
  EXPECT_TRUE(client.GetGroups(ctx).Is(Error::Of(
      Problem{.Title = "Failed to unmarshal error body. PROPCTL API failed. Check details for more information.",
              .Detail = "<p>Tom & Jerry</p>",
              .StatusCode = 500})));
}

TEST(Problems, MatchTheirSentinels) {
  const std::string path = "/propctl/v0/property-version-hostname/default-cert-provisioning-unavailable";
  const std::string type = "https://problems.orbisk.example" + path;
  const std::string key = "DEFAULT_CERTS_PER_CONTRACT";
  // Type and status must both fit: the provisioning type counts only with 403, and only with the
  // base in front, not as a bare path. The limit needs 429, the right key and a remaining that is
  // present and 0; an absent one does not count as 0.
  const std::pair<Problem, const Sentinel*> cases[] = {
      {{.StatusCode = 404}, &ErrResourceNotFound},
      {{.Type = type, .StatusCode = 403}, &ErrAutoshieldNotEnabled},
      {{.Type = type, .StatusCode = 400}, nullptr},
      {{.Type = path, .StatusCode = 403}, nullptr},
      {{.StatusCode = 429, .LimitKey = key, .Remaining = 0}, &ErrDefaultCertLimitReached},
      {{.StatusCode = 429, .LimitKey = key, .Remaining = 1}, nullptr},
      {{.StatusCode = 429, .LimitKey = key}, nullptr},
      {{.StatusCode = 429, .LimitKey = "OTHER", .Remaining = 0}, nullptr},
      {{.StatusCode = 400, .LimitKey = key, .Remaining = 0}, nullptr},
  };
  for (const auto& [problem, expected] : cases) {
    // Each problem is tried against the three sentinels, so a match with a wrong one fails too; a
    // null expected equals none of their addresses and so demands three misses.
    for (const Sentinel* sentinel : {&ErrResourceNotFound, &ErrAutoshieldNotEnabled, &ErrDefaultCertLimitReached}) {
      EXPECT_EQ(Error::Of(problem).Is(*sentinel), sentinel == expected) << sentinel->Text() << problem.Text();
    }
  }
  EXPECT_FALSE(Error::Of(Problem{.Detail = "a", .StatusCode = 404}).Is(Error::Of(Problem{.StatusCode = 404})));
  EXPECT_TRUE(Error::Of(Problem{.StatusCode = 404}).Is(api::ErrNotFound));
  EXPECT_FALSE(Error::Of(Problem{.StatusCode = 410}).Is(api::ErrNotFound));

  // The base of the type is taken from the environment. This value ends in a slash and the path
  // starts with one, yet a type with a single slash matches, so the join must not double it.
  const test::ScopedEnv env{{"ORBISK_PROBLEM_TYPE_BASE", "https://other.example/"}};
  EXPECT_TRUE(
      Error::Of(Problem{.Type = "https://other.example" + path, .StatusCode = 403}).Is(ErrAutoshieldNotEnabled));
}

}  // namespace
}  // namespace orbisk::propctl
