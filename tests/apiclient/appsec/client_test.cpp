// What every operation shares: the problem record of a refusal, and the words of an operation's failures.
#include "apiclient/appsec/client.h"

#include "apiclient/appsec/configuration.h"
#include "apiclient/appsec/operation.h"
#include "tests/apiclient/appsec/fixture.h"

namespace orbisk::appsec {
namespace {

using Refusals = ClientTest;

Problem RefusalOf(const Result<GetConfigurationResponse>& result) {
  const auto* problem = result.As<Problem>();
  return problem ? *problem : Problem{.Title = "no problem: " + Outcome(result)};
}

TEST_F(Refusals, CarryTheStatusOfTheAnswer) {
  Answer(403, R"({"type": "t", "title": "Forbidden", "detail": "not yours", "status": 500, "instance": "i",
                 "behaviorName": "b", "errorLocation": "e"})");
  const Problem problem = RefusalOf(client.GetConfiguration(ctx, {7}));
  EXPECT_EQ(problem.Text(), "Title: Forbidden; Type: t; Detail: not yours");
  EXPECT_EQ(problem.StatusCode, 403);
  EXPECT_EQ(*Encode(problem),
            R"({"type":"t","title":"Forbidden","detail":"not yours","instance":"i","behaviorName":"b",)"
            R"("errorLocation":"e"})");
}

TEST_F(Refusals, QuoteABodyThatIsNotJSON) {
  Answer(502, "<html><p>Bad &amp; gone</p></html>", "text/html");
  Problem problem = RefusalOf(client.GetConfiguration(ctx, {7}));
  EXPECT_EQ(problem.Text(),
            "Title: Failed to unmarshal error body. Application Security API failed. Check details for more "
            "information.; Type: ; Detail: <html><p>Bad & gone</p></html>");
  EXPECT_EQ(problem.StatusCode, 502);

  Answer(204, "");
  problem = RefusalOf(client.GetConfiguration(ctx, {7}));
  EXPECT_EQ(problem.Detail, "");
  EXPECT_EQ(problem.StatusCode, 204);
}

TEST_F(Refusals, ReadAnAcceptedStatusThatCarriesContentFirst) {
  Answer(202, "not JSON");
  EXPECT_THAT(Outcome(client.GetConfiguration(ctx, {7})),
              testing::StartsWith("get configuration request failed: unmarshaling output: "));
  Answer(202, R"({"title": "Accepted"})");
  EXPECT_EQ(RefusalOf(client.GetConfiguration(ctx, {7})).Title, "Accepted");
}

TEST(Problems, AreEqualByStatusAndText) {
  const Problem problem{"t", "Forbidden", "d", "one", "", "", 403};
  const Error error = Error::Of(problem);
  EXPECT_TRUE(error.Is(error));
  EXPECT_TRUE(error.Is(Error::Of(Problem{"t", "Forbidden", "d", "other", "b", "e", 403})));
  EXPECT_TRUE(Errorf("wrapped: {}", error).Is(Error::Of(problem)));
  EXPECT_FALSE(error.Is(Error::Of(Problem{"t", "Forbidden", "d", "one", "", "", 404})));
  EXPECT_FALSE(error.Is(Error::Of(Problem{"t", "Forbidden", "other", "one", "", "", 403})));
  EXPECT_FALSE(error.Is(Error(problem.Text())));
  EXPECT_FALSE(error.Is(api::ErrNotFound));
  EXPECT_TRUE(Error::Of(Problem{.Title = "Not Found", .StatusCode = 404}).Is(api::ErrNotFound));
}

TEST(OperationWords, KeepTheirCapitalPieces) {
  for (const auto& [name, words] : std::vector<std::pair<std::string, std::string>>{
           {"GetConfigurationVersions", "get configuration versions"},
           {"GetApiEndpoints", "get API endpoints"},
           {"UpdateAPIConstraintsProtection", "update API constraints protection"},
           {"UpdateIPGeoProtection", "update IPGeo protection"},
           {"GetWAFMode", "get WAF mode"},
           {"GetVantelBypassNetworkLists", "get VANTEL bypass network lists"},
           {"GetApiHostnameCoverageMatchTargets", "get API hostname coverage match targets"},
           {"GetSiemSettings", "get siem settings"},
       }) {
    EXPECT_EQ(OperationWords(name), words);
  }
}

}  // namespace
}  // namespace orbisk::appsec
