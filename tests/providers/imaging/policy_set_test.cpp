// orbisk_imaging_policy_set through Terraform against the policy service.
#include "tests/support/product/fixture.h"
#include "tests/support/sandbox/imaging/imaging.h"

namespace orbisk::test {
namespace {

// The contract comes last among the arguments though first in the block, so a test that varies
// only the name passes one argument. Doubled braces are fmt's escape for literal ones.
std::string PolicySet(std::string_view name, std::string_view region = "US", std::string_view type = "IMAGE",
                      std::string_view contract = "ctr_C-1") {
  return fmt::format(R"(
    resource "orbisk_imaging_policy_set" "it" {{
      contract_id = "{}"
      name        = "{}"
      region      = "{}"
      type        = "{}"
    }})",
                     contract, name, region, type);
}

class ImagingPolicySet : public ProductTest {
 protected:
  Imaging imaging{sandbox};
};

TEST_F(ImagingPolicySet, IsCreatedRenamedImportedAndDeletedOnceEmpty) {
  Apply(PolicySet("images"));
  // The contract travels in the Contract header without its prefix, ctr_C-1 as C-1, while the body
  // carries just name, region and type.
  const test::Request created = sandbox.Requests("POST /**").front();
  EXPECT_EQ(created.Header("Contract"), "C-1");
  EXPECT_EQ(json::parse(created.Body), json::parse(R"({"name": "images", "region": "US", "type": "IMAGE"})"));
  const std::string id = State("orbisk_imaging_policy_set.it")["id"];
  EXPECT_EQ(imaging.Sets.at(id)["contract"], "C-1");

  Apply(PolicySet("renamed"));
  // The rename goes out as an update with name and region; the type is not sent again.
  EXPECT_EQ(json::parse(sandbox.Requests("PUT /**").back().Body),
            json::parse(R"({"name": "renamed", "region": "US"})"));

  // The import ID joins the set's ID and the contract with a colon, and the state must then show
  // the contract with its prefix.
  Import(PolicySet("renamed"), "orbisk_imaging_policy_set.it", id + ":ctr_C-1");
  EXPECT_EQ(State("orbisk_imaging_policy_set.it")["contract_id"], "C-1");
  // Only the prefix in lower case names the same contract.
  EXPECT_EQ(Plan(PolicySet("renamed", "US", "IMAGE", "CTR_C-1")),
            (Actions{{"orbisk_imaging_policy_set.it", "replace"}}));

  // Two policies stand in the set, one on each network, yet the refusal below counts 1: `.auto`
  // does not keep a set from being deleted.
  imaging.Policies[{"production", id, "banner"}] = {{"id", "banner"}, {"video", false}};
  imaging.Policies[{"staging", id, ".auto"}] = {{"id", ".auto"}, {"video", false}};
  EXPECT_THAT(DestroyFails(),
              HasError("policy set with ID==" + id + " cannot be deleted, since it contains 1 associated policies"));
  // The refusal must come before a delete is sent, not as the service's answer to one.
  EXPECT_TRUE(sandbox.Requests("DELETE /**").empty());
  // `.auto` stays in staging, so the destroy that follows shows that a set holding it alone can
  // go.
  imaging.Policies.erase({"production", id, "banner"});
  Destroy();
  EXPECT_FALSE(imaging.Sets.contains(id));
}

TEST_F(ImagingPolicySet, RefusesBadInputBeforeAnyRequest) {
  // A wrong type already fails the plan, whereas a wrong region is expected to fail at the apply.
  EXPECT_THAT(PlanFails(PolicySet("images", "US", "image")), HasError("expected type to be one of"));
  EXPECT_THAT(ApplyFails(PolicySet("images", "EU")),
              HasError("value 'EU' is invalid. Must be one of: 'US', 'EMEA', 'ASIA', 'AUSTRALIA', 'JAPAN', 'CHINA'"));
  EXPECT_THAT(ImportFails(PolicySet("images"), "orbisk_imaging_policy_set.it", "ps-1"),
              HasError("colon-separated list of policy set ID and contract ID has to be supplied in import: ps-1"));
  // "ctr_" names no contract, as an absent one does: the plan keeps none, and warns of it.
  for (const std::string contract : {"", "ctr_"}) {
    const std::string config = PolicySet("images", "US", "IMAGE", contract);
    const Outcome planned = PlanOutcome(config);
    EXPECT_THAT(planned.Diagnostics,
                HasWarning("The apply will refuse this value: contract_id: cannot be blank", testing::_));
    // With exactly one diagnostic, the matchers around this line speak of the same warning, once
    // by its text and once by its attribute.
    EXPECT_EQ(planned.Diagnostics.size(), 1) << planned;
    EXPECT_THAT(planned.Diagnostics, HasWarningAt(testing::HasSubstr("contract_id: cannot be blank"), "contract_id"));
    const Diagnostics refused = ApplyFails(config);
    EXPECT_THAT(refused, HasErrorAt(testing::HasSubstr("value not found"), "contract_id"));
    const std::string written =
        contract.empty() ? "an empty text here, and the apply takes only a value that is not empty"
                         : "\"ctr_\" here, an ID's prefix alone, which names nothing: it counts as an empty ID, "
                           "and the apply takes only a value that is not empty";
    EXPECT_THAT(refused, HasError("value not found: contract_id",
                                  "`contract_id` is " + written + ". It stopped there, changing nothing."));
  }
  // The colon is there, so the ID splits, and the empty contract is refused by name rather than as
  // a malformed ID.
  EXPECT_THAT(ImportFails(PolicySet("images"), "orbisk_imaging_policy_set.it", "ps-1:"),
              HasError("value not found: contract_id"));
  // This covers the whole test: none of the refused plans, applies and imports may have sent a
  // write.
  EXPECT_TRUE(sandbox.Writes().empty());
}

// The product holds no secret of its own; the credentials are the provider's.
TEST_F(ImagingPolicySet, NoSecretInTheTrace) { ExpectNoSecretInTrace(PolicySet("images"), {}); }

}  // namespace
}  // namespace orbisk::test
