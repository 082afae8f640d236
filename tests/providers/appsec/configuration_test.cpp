#include "tests/providers/appsec/fixture.h"

namespace orbisk::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

class AppsecConfiguration : public AppsecTest {};

TEST_F(AppsecConfiguration, IsCreatedRenamedAndGivenNewHostnames) {
  Apply(ConfigurationBlock());
  EXPECT_THAT(Writes(), ElementsAre("POST /appsec/v1/configs"));
  EXPECT_THAT(State(kConfiguration), HasMembers(R"({"id": "12345", "config_id": 12345, "name": "site"})"));
  EXPECT_THAT(appsec.Hostnames(kFirst, 1), UnorderedElementsAre("www.example.com", "api.example.com"));

  sandbox.ClearRequests();
  Apply(ConfigurationBlock({.name = R"("renamed")", .hostnames = R"(["www.example.com"])"}));
  EXPECT_THAT(Writes(), ElementsAre("PUT /appsec/v1/configs/12345",
                                    "PUT /appsec/v1/configs/12345/versions/1/selected-hostnames"));
  EXPECT_EQ(appsec.Configurations[kFirst].name, "renamed");
  EXPECT_THAT(appsec.Hostnames(kFirst, 1), ElementsAre("www.example.com"));
}

}  // namespace
}  // namespace orbisk::test
