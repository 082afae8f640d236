// Match targets and their sequence: the comparison of two documents as a table, and the resources through Terraform.
#include "providers/appsec/configurations/resource_match_target.h"
#include "tests/providers/appsec/policies_fixture.h"

namespace orbisk::test {
namespace {

using appsec_provider::suppressEquivalentMatchTargetDiffs;
using testing::ElementsAre;
using testing::IsEmpty;

TEST(AppsecMatchTargetDocuments, CompareByMeaning) {
  struct Case {
    const char* old_text;
    const char* new_text;
    bool same;
  };
  const Case cases[] = {
      {R"({"type": "website", "hostnames": ["a", "b"], "targetId": 7, "sequence": 1, "configId": 3})",
       R"({"hostnames":["b","a"],"type":"website"})", true},
      {R"({"apis": [{"id": 2, "name": "b"}, {"id": 1, "name": "z"}, {"id": 1, "name": "a"}]})",
       R"({"apis": [{"id": 1, "name": "a"}, {"id": 1, "name": "z"}, {"id": 2, "name": "b"}]})", true},
      {R"({"bypassNetworkLists": [{"id": "2_B", "name": "b"}, {"id": "1_A", "name": "a"}]})",
       R"({"bypassNetworkLists": [{"id": "1_A", "name": "a"}, {"id": "2_B", "name": "b"}]})", true},
      {R"({"filePaths": ["/a", "/b"], "fileExtensions": ["js", "css"]})",
       R"({"filePaths": ["/b", "/a"], "fileExtensions": ["css", "js"]})", true},
      {R"({"hostnames": ["a", "b"]})", R"({"hostnames": ["a", "b", "c"]})", false},
      {R"({"hostnames": ["a", "a"]})", R"({"hostnames": ["a", "b"]})", false},
      {R"({"hostnames": []})", R"({})", false},
      {R"({"apis": []})", R"({})", false},
      {R"({"apis": []})", R"({"apis": []})", true},
      {R"({"isNegativePathMatch": false})", R"({})", false},
      {R"({"isNegativePathMatch": false})", R"({"isNegativePathMatch": false})", true},
      {R"({"securityPolicy": {"policyId": "ab12_1"}})", R"({"securityPolicy": {"policyId": "ab12_2"}})", false},
      {R"({"type": "website"})", R"({"type": "api"})", false},
      {R"({"type": "website"})", "{", false},
  };
  for (const Case& it : cases) {
    EXPECT_EQ(suppressEquivalentMatchTargetDiffs(it.old_text, it.new_text), it.same)
        << it.old_text << " against " << it.new_text;
  }
}

class AppsecMatchTarget : public AppsecPoliciesTest {
 protected:
  static std::string Target(const std::string& hostnames, const std::string& sequence = "") {
    return fmt::format(R"(
      resource "orbisk_appsec_match_target" "it" {{
        config_id    = 12345
        match_target = jsonencode({{
          type           = "website"
          hostnames      = {}
          filePaths      = ["/z", "/a"]
          securityPolicy = {{ policyId = "ab12_67890" }}
        }})
      }}
      {})",
                       hostnames, sequence);
  }

  void SetUp() override {
    appsec.Add("site");
    policies.AddPolicy(kFirst, 1, "web");
  }
};

TEST_F(AppsecMatchTarget, KeepsTheOrderOfItsListsWhereThePlatformSortsThem) {
  Apply(Target(R"(["www.example.com", "api.example.com"])"));
  EXPECT_THAT(policies.Targets(kFirst, 1)["2000"]["hostnames"], ElementsAre("api.example.com", "www.example.com"));
  const json state = State("orbisk_appsec_match_target.it");
  EXPECT_EQ(state["id"], "12345:2000");
  EXPECT_EQ(state["match_target_id"], 2000);
  EXPECT_EQ(json::parse(state["match_target"].get<std::string>()),
            json::parse(R"({"type": "website", "hostnames": ["www.example.com", "api.example.com"],
                            "filePaths": ["/z", "/a"], "securityPolicy": {"policyId": "ab12_67890"},
                            "targetId": 2000})"));

  // Another element takes the platform's order, and is planned again when the platform changes it.
  sandbox.ClearRequests();
  Apply(Target(R"(["www.example.com", "b.example.com", "a.example.com"])"));
  EXPECT_THAT(Writes(), ElementsAre("PUT /appsec/v1/configs/12345/versions/1/match-targets/2000"));
  policies.Targets(kFirst, 1)["2000"]["hostnames"] = {"c.example.com"};
  EXPECT_THAT(Plan(Target(R"(["www.example.com", "b.example.com", "a.example.com"])")),
              (Actions{{"orbisk_appsec_match_target.it", "update"}}));
}

TEST_F(AppsecMatchTarget, IsImportedByConfigurationAndTarget) {
  Apply(Target(R"(["b.example.com", "a.example.com"])"));
  terraform.Forget("orbisk_appsec_match_target.it");
  Import(Target(R"(["a.example.com", "b.example.com"])"), "orbisk_appsec_match_target.it", "12345:2000");
  terraform.Forget("orbisk_appsec_match_target.it");
  EXPECT_THAT(ImportFails(Target("[]"), "orbisk_appsec_match_target.it", "12345"),
              HasError("should be of form 'configID:matchTargetID'"));
}

TEST_F(AppsecMatchTarget, RefusesADocumentThatIsNoJSONBeforeAnyRequest) {
  const auto refusal = PlanFails(R"(
    resource "orbisk_appsec_match_target" "it" {
      config_id    = 12345
      match_target = "{\"type\": "
    })");
  EXPECT_THAT(refusal, HasError(R"("match_target" contains an invalid JSON)"));
  EXPECT_THAT(sandbox.Requests(), IsEmpty());

  // A sequence without its document has nothing to send, and no live version is cloned for it.
  appsec.MakeActive(kFirst, 1, "STAGING");
  EXPECT_THAT(ApplyFails(R"(
    resource "orbisk_appsec_match_target_sequence" "it" {
      config_id = 12345
    })"),
              HasError("unexpected end of JSON input"));
  EXPECT_THAT(sandbox.Writes(), IsEmpty());
}

TEST_F(AppsecMatchTarget, HasItsSequenceWrittenButNeverItsType) {
  const auto sequence = [](const std::string& type, const std::string& order) {
    return fmt::format(R"(
      resource "orbisk_appsec_match_target" "second" {{
        config_id    = 12345
        match_target = jsonencode({{ type = "website", hostnames = ["b"], securityPolicy = {{ policyId = "ab12_67890" }} }})
      }}
      resource "orbisk_appsec_match_target_sequence" "it" {{
        config_id             = 12345
        match_target_sequence = jsonencode({{ type = "{}", targetSequence = {} }})
      }})",
                       type, order);
  };
  const std::string order = R"([{ sequence = 1, targetId = orbisk_appsec_match_target.second.match_target_id },
                                 { sequence = 2, targetId = orbisk_appsec_match_target.it.match_target_id }])";
  Apply(Target(R"(["a"])", sequence("website", order)));
  EXPECT_THAT(policies.Sequences(kFirst, 1)["website"],
              ElementsAre(State("orbisk_appsec_match_target.second")["match_target_id"],
                          State("orbisk_appsec_match_target.it")["match_target_id"]));
  EXPECT_EQ(State("orbisk_appsec_match_target_sequence.it")["id"], "12345:website");

  // Refused by the plan, so before a live version is cloned for it.
  appsec.MakeActive(kFirst, 1, "STAGING");
  sandbox.ClearRequests();
  EXPECT_THAT(PlanFails(Target(R"(["a"])", sequence("api", order))),
              HasError("1 error occurred:\n\t* match target type website cannot be changed to api\n\n"));
  EXPECT_THAT(Writes(), IsEmpty());

  // Terraform plans the configuration before a destroy too, so that it takes one that the plan accepts.
  terraform.Configure(Target(R"(["a"])", sequence("website", order)));
  Destroy();  // The sequence stays with the platform; the targets go, from a clone.
  EXPECT_THAT(Writes(), testing::UnorderedElementsAre("POST /appsec/v1/configs/12345/versions",
                                                      "DELETE /appsec/v1/configs/12345/versions/2/match-targets/2000",
                                                      "DELETE /appsec/v1/configs/12345/versions/2/match-targets/2001"));
}

// A type known only at apply passes the plan, and is refused all the same before anything is sent.
TEST_F(AppsecMatchTarget, ASequenceTypeKnownOnlyAtApplyIsRefusedThen) {
  const auto sequence = [](const std::string& type) {
    return fmt::format(R"(
      resource "terraform_data" "type" {{
        input = "{}"
      }}
      resource "orbisk_appsec_match_target_sequence" "it" {{
        config_id             = 12345
        match_target_sequence = jsonencode({{
          type           = terraform_data.type.output
          targetSequence = [{{ sequence = 1, targetId = orbisk_appsec_match_target.it.match_target_id }}]
        }})
      }})",
                       type);
  };
  Apply(Target(R"(["a"])", sequence("website")));
  appsec.MakeActive(kFirst, 1, "STAGING");
  sandbox.ClearRequests();
  EXPECT_EQ(Plan(Target(R"(["a"])", sequence("api"))),
            (Actions{{"orbisk_appsec_match_target_sequence.it", "update"}, {"terraform_data.type", "update"}}));
  EXPECT_THAT(ApplyFails(Target(R"(["a"])", sequence("api"))),
              HasError("1 error occurred:\n\t* match target type website cannot be changed to api\n\n"));
  EXPECT_THAT(Writes(), IsEmpty());
  EXPECT_EQ(State("orbisk_appsec_match_target_sequence.it")["id"], "12345:website");
}

}  // namespace
}  // namespace orbisk::test
