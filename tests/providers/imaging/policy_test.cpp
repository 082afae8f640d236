// orbisk_imaging_policy_image and orbisk_imaging_policy_video through Terraform: staging always, production while
// activated, and a document whose order or spacing changes planning nothing.
#include "tests/support/product/fixture.h"
#include "tests/support/sandbox/imaging/imaging.h"

namespace orbisk::test {
namespace {

using test::Fault;

std::string ImagePolicy(std::string_view json, bool production = false) {
  return fmt::format(R"(
    resource "orbisk_imaging_policy_image" "it" {{
      policy_id              = "banner"
      policyset_id           = "ps-1"
      contract_id            = "C-1"
      activate_on_production = {}
      json                   = <<-EOT
{}
EOT
    }})",
                     production, json);
}

constexpr char kPolicy[] = R"({"hosts": ["b.example.com", "a.example.com"], "rolloutDuration": 3600,
  "transformations": [{"transformation": "Blur", "sigma": 2}], "variables": [{"name": "v", "type": "string",
  "defaultValue": ""}]})";
constexpr char kReordered[] = R"({"variables":[{"type":"string","name":"v","defaultValue":""}],
  "transformations":[{"sigma":2,"transformation":"Blur"}],"rolloutDuration":3600,
  "hosts":["a.example.com","b.example.com"],"postBreakpointTransformations":[]})";

class ImagingPolicy : public ProductTest {
 protected:
  ImagingPolicy() {
    imaging.Sets["ps-1"] = {{"id", "ps-1"}, {"name", "n"}, {"region", "US"}, {"type", "IMAGE"}, {"contract", "C-1"}};
    imaging.Sets["ps-2"] = {{"id", "ps-2"}, {"name", "v"}, {"region", "US"}, {"type", "VIDEO"}, {"contract", "C-1"}};
  }

  size_t Writes(std::string_view network) const {
    return sandbox.Requests(fmt::format("PUT /imaging/v2/network/{}/**", network)).size();
  }

  Imaging imaging{sandbox};
};

TEST_F(ImagingPolicy, IsWrittenToStagingAndToProductionWhileActivated) {
  Apply(ImagePolicy(kPolicy));
  ASSERT_EQ(Writes("staging"), 1);
  EXPECT_EQ(Writes("production"), 0);
  const test::Request sent = sandbox.Requests("PUT /**").back();
  EXPECT_EQ(sent.Target, "/imaging/v2/network/staging/policies/banner");
  EXPECT_EQ(sent.Header("Contract"), "C-1");
  EXPECT_EQ(sent.Header("Policy-Set"), "ps-1");
  EXPECT_EQ(sent.Body,
            R"({"hosts":["b.example.com","a.example.com"],"rolloutDuration":3600,"transformations":[{"sigma":2,)"
            R"("transformation":"Blur"}],"variables":[{"defaultValue":"","name":"v","type":"string"}]})");
  EXPECT_THAT(State("orbisk_imaging_policy_image.it"), HasMembers(R"({"id": "ps-1:banner", "version": 1})"));
  ExpectEmptyPlan(ImagePolicy(kReordered));

  sandbox.ClearRequests();
  Apply(ImagePolicy(kPolicy, true));
  EXPECT_EQ(Writes("staging"), 0);
  EXPECT_EQ(Writes("production"), 1);

  sandbox.Inject("PUT /imaging/v2/network/production/**", Fault::Status(500, "production is down"));
  const std::string changed = R"({"hosts": ["a.example.com"], "rolloutDuration": 3600})";
  EXPECT_THAT(ApplyFails(ImagePolicy(changed, true)), HasError("production is down"));
  EXPECT_EQ(Plan(ImagePolicy(changed, true)), (Actions{{"orbisk_imaging_policy_image.it", "update"}}));
  Apply(ImagePolicy(changed, true));

  // The platform never gives back the rollout duration, so an imported policy plans to set it.
  ImportOnly(ImagePolicy(changed, true), "orbisk_imaging_policy_image.it", "banner:ps-1:C-1");
  EXPECT_EQ(State("orbisk_imaging_policy_image.it")["activate_on_production"], true);
  imaging.Policies.erase({"production", "ps-1", "banner"});
  ImportOnly(ImagePolicy(changed), "orbisk_imaging_policy_image.it", "banner:ps-1:C-1");
  EXPECT_EQ(State("orbisk_imaging_policy_image.it")["activate_on_production"], false);

  Destroy();  // Production, which holds no such policy now, answers 404.
  EXPECT_TRUE(imaging.Policies.empty());
  EXPECT_EQ(sandbox.Requests("DELETE /**").size(), 2);
}

TEST_F(ImagingPolicy, OfVideoTellsTheStoryTooAndRefusesAnImage) {
  const auto video = [](bool production) {
    return fmt::format(R"(
      data "orbisk_imaging_policy_video" "it" {{
        policy {{
          rollout_duration = "3600"
          output {{
            perceptual_quality = "high"
          }}
        }}
      }}
      resource "orbisk_imaging_policy_video" "it" {{
        policy_id              = "clip"
        policyset_id           = "ps-2"
        contract_id            = "C-1"
        activate_on_production = {}
        json                   = data.orbisk_imaging_policy_video.it.json
      }})",
                       production);
  };
  Apply(video(false));
  EXPECT_EQ(imaging.Policies.at({"staging", "ps-2", "clip"})["rolloutDuration"], 3600);
  EXPECT_EQ(Writes("production"), 0);
  Apply(video(true));
  EXPECT_EQ(Writes("production"), 1);
  ImportOnly(video(true), "orbisk_imaging_policy_video.it", "clip:ps-2:C-1");
  EXPECT_EQ(State("orbisk_imaging_policy_video.it")["activate_on_production"], true);
  Destroy();
  EXPECT_TRUE(imaging.Policies.empty());

  Apply(ImagePolicy(kPolicy));
  EXPECT_THAT(ImportFails(video(false), "orbisk_imaging_policy_video.it", "banner:ps-1:C-1"),
              HasError("policy is not of type video"));
  EXPECT_THAT(ImportFails(video(false), "orbisk_imaging_policy_video.it", "banner:ps-1"),
              HasError("colon-separated list of policy ID, policy set ID and contract ID has to be supplied in "
                       "import: banner:ps-1"));
}

}  // namespace
}  // namespace orbisk::test
