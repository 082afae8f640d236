// Match targets and their order.
#include "apiclient/appsec/match_target.h"

#include "tests/apiclient/appsec/fixture.h"

namespace orbisk::appsec {
namespace {

const std::string kTargets = "~/configs/7/versions/3/match-targets";
constexpr char kTarget[] = R"({"type": "website", "hostnames": ["a.example"]})";

INSTANTIATE_TEST_SUITE_P(MatchTargets, Operations,
                         testing::ValuesIn(std::vector<Row>{
                             {Of(&Client::GetMatchTarget, {7, 3, 9}),
                              "GetMatchTarget",
                              "get match target",
                              "GET " + kTargets + "/9?includeChildObjectName=true",
                              "",
                              {200},
                              "ConfigID!; ConfigVersion!; TargetID!."},
                             {Of(&Client::GetMatchTargets, {7, 3, 9}),
                              "GetMatchTargets",
                              "get match targets",
                              "GET " + kTargets,
                              "",
                              {200},
                              "ConfigID!; ConfigVersion!."},
                             {Of(&Client::CreateMatchTarget, {"ignored", 7, 3, {kTarget}}),
                              "CreateMatchTarget",
                              "create match target",
                              "POST " + kTargets,
                              R"({"type":"website","hostnames":["a.example"]})",
                              {200, 201},
                              "ConfigID!; ConfigVersion!."},
                             {Of(&Client::UpdateMatchTarget, {7, 3, {kTarget}, 9}),
                              "UpdateMatchTarget",
                              "update match target",
                              "PUT " + kTargets + "/9",
                              R"({"type":"website","hostnames":["a.example"]})",
                              {200, 201},
                              "ConfigID!; ConfigVersion!; TargetID!."},
                             {Of(&Client::RemoveMatchTarget, {7, 3, 9}),
                              "RemoveMatchTarget",
                              "remove match target",
                              "DELETE " + kTargets + "/9",
                              "",
                              {200, 204},
                              "ConfigID!; ConfigVersion!; TargetID!.",
                              "{}",
                              false},
                             {Of(&Client::GetMatchTargetSequence, {7, 3, "website"}),
                              "GetMatchTargetSequence",
                              "get match target sequence",
                              "GET " + kTargets + "/sequence?type=website",
                              "",
                              {200},
                              "ConfigID!; ConfigVersion!; Type!."},
                             {Of(&Client::UpdateMatchTargetSequence,
                                 {7, 3, std::vector<MatchTargetItem>{{1, 9}}, "website"}),
                              "UpdateMatchTargetSequence",
                              "update match target sequence",
                              "PUT " + kTargets + "/sequence",
                              R"({"targetSequence":[{"sequence":1,"targetId":9}],"type":"website"})",
                              {200, 201},
                              "ConfigID!; ConfigVersion!; Type!."},
                             {Of(&Client::UpdateMatchTargetSequence, {7, 3, std::vector<MatchTargetItem>{}, "api"}),
                              "UpdateMatchTargetSequence",
                              "update match target sequence",
                              "PUT " + kTargets + "/sequence",
                              R"({"targetSequence":[],"type":"api"})",
                              {200, 201},
                              "ConfigID!; ConfigVersion!; Type!."},
                         }),
                         RowName);

using MatchTargets = ClientTest;

constexpr char kBoth[] = R"({"matchTargets": {
    "websiteTargets": [{"targetId": 7, "sequence": 1, "isNegativePathMatch": false, "securityPolicy": {}},
                       {"targetId": 8, "sequence": 2}],
    "apiTargets": [{"targetId": 7, "sequence": 3, "apis": [{"id": 1, "name": "a"}]}]}})";

TEST_F(MatchTargets, AreChosenByTargetIDInBothLists) {
  Answer(200, kBoth);
  EXPECT_EQ(*Encode(*client.GetMatchTargets(ctx, {7, 3})),
            R"({"matchTargets":{"apiTargets":[{"apis":[{"id":1,"name":"a"}],"sequence":3,"targetId":7,)"
            R"("securityPolicy":{}}],"websiteTargets":[{"isNegativePathMatch":false,"targetId":7,"securityPolicy":{}},)"
            R"({"targetId":8,"securityPolicy":{}}]}})");
  EXPECT_EQ(
      *Encode(*client.GetMatchTargets(ctx, {7, 3, 7})),
      R"({"matchTargets":{"apiTargets":[{"apis":[{"id":1,"name":"a"}],"sequence":3,"targetId":7,)"
      R"("securityPolicy":{}}],"websiteTargets":[{"isNegativePathMatch":false,"targetId":7,"securityPolicy":{}}]}})");
  EXPECT_EQ(*Encode(*client.GetMatchTargets(ctx, {7, 3, 99})), R"({"matchTargets":{}})");
}

TEST_F(MatchTargets, KeepTheNegationAsItCame) {
  Answer(200, R"({"targetId": 9, "sequence": 4, "isNegativePathMatch": true, "bypassNetworkLists": [{"id": "1"}]})");
  EXPECT_EQ(*Encode(*client.GetMatchTarget(ctx, {7, 3, 9})),
            R"({"isNegativePathMatch":true,"securityPolicy":{},"targetId":9,"bypassNetworkLists":[{"id":"1"}]})");

  Answer(201, R"({"type": "api", "isNegativePathMatch": null, "sequence": 4})");
  EXPECT_EQ(*Encode(*client.CreateMatchTarget(ctx, {"", 7, 3, {kTarget}})),
            R"({"type":"api","defaultFile":"","hostnames":null,"isNegativeFileExtensionMatch":false,"filePaths":null,)"
            R"("fileExtensions":null,"securityPolicy":{"policyId":""},"targetId":0,"bypassNetworkLists":null})");
}

TEST_F(MatchTargets, RefuseAPayloadThatIsNotJSON) {
  for (const std::string payload : {"", "{"}) {
    EXPECT_THAT(Outcome(client.CreateMatchTarget(ctx, {"", 7, 3, {payload}})),
                testing::StartsWith("create match target request failed: marshaling input: "));
  }
  EXPECT_THAT(sandbox.Requests(), testing::IsEmpty());
}

}  // namespace
}  // namespace orbisk::appsec
