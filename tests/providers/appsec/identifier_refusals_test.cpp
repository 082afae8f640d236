// A plan that would move an existing object to another configuration or policy is refused, and since Terraform plans a
// destroy and a replacement against the configuration too, the refusal stops them as well: its detail names the ways
// past it, and each is taken here, as a user who follows it would.
#include "core/refusal.h"
#include "tests/providers/appsec/protections_fixture.h"

namespace orbisk::test {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;

constexpr char kSwitch[] = "orbisk_appsec_rate_protection.it";

std::string RateSwitch(int config, const std::string& policy) {
  return fmt::format(R"(
    resource "orbisk_appsec_rate_protection" "it" {{
      config_id          = {}
      security_policy_id = "{}"
      enabled            = true
    }})",
                     config, policy);
}

// The detail of every such refusal of the product, after what keeps the object.
std::string WayOut(const std::string& keep) { return TaintWayOut(keep, "resource"); }

struct Move {
  std::string attribute;
  int config;
  std::string policy;
  std::string reason;
  std::string keep;

  friend void PrintTo(const Move& move, std::ostream* out) { *out << move.attribute; }
};

const Move kMoves[] = {
    {.attribute = "config_id",
     .config = kFirst + 1,
     .policy = "ab12_67890",
     .reason = "config_id value 12346 specified in configuration differs from resource ID's value 12345",
     .keep = "Set `config_id` back to 12345"},
    {.attribute = "security_policy_id",
     .config = kFirst,
     .policy = "ab12_67891",
     .reason = "security_policy_id value ab12_67891 specified in configuration differs from resource ID's value "
               "ab12_67890",
     .keep = R"(Set `security_policy_id` back to "ab12_67890")"},
};

class AppsecIdentifierRefusal : public AppsecProtectionsTest, public testing::WithParamInterface<Move> {
 protected:
  void SetUp() override {
    AppsecProtectionsTest::SetUp();
    policies.AddPolicy(kFirst, 1, "api");  // ab12_67891
    appsec.Add("other");
    policies.Policies(kFirst + 1, 1)["ab12_67890"] = policies.Policies(kFirst, 1)["ab12_67890"];
  }

  bool Enabled(int config, const std::string& policy) {
    return protections.Protections(config, 1, policy).value("applyRateControls", false);
  }
};

TEST_P(AppsecIdentifierRefusal, StopsThePlanTheDestroyAndTheReplacementAndSaysWhatGetsPastThem) {
  const Move& move = GetParam();
  Apply(RateSwitch(kFirst, "ab12_67890"));
  sandbox.ClearRequests();
  const std::string moved = RateSwitch(move.config, move.policy);
  const std::string listed = "1 error occurred:\n\t* " + move.reason + "\n\n";  // As all its checks are.
  EXPECT_THAT(PlanFails(moved), HasError(listed, WayOut(move.keep)));
  EXPECT_THAT(PlanFails(moved), HasErrorAt(listed, move.attribute));
  EXPECT_THAT(DestroyFails(), HasError(listed, WayOut(move.keep)));
  const Outcome replace = terraform.Plan({"-replace=" + std::string(kSwitch)});
  EXPECT_FALSE(replace.Succeeded());
  EXPECT_THAT(replace.Diagnostics, HasError(listed, WayOut(move.keep)));
  EXPECT_THAT(Writes(), IsEmpty());
  ExpectEmptyPlan(RateSwitch(kFirst, "ab12_67890"));  // Set back.

  // A tainted object is planned as a new one: its destroy switches the old place off.
  terraform.Configure(moved);
  ASSERT_TRUE(terraform.Run({"taint", kSwitch}).Succeeded());
  Apply(moved);
  EXPECT_EQ(State(kSwitch)["id"], fmt::format("{}:{}", move.config, move.policy));
  EXPECT_FALSE(Enabled(kFirst, "ab12_67890"));
  EXPECT_TRUE(Enabled(move.config, move.policy));

  // Moved back in the configuration, it is refused again; the destroy that plans nothing of it gets past.
  terraform.Configure(RateSwitch(kFirst, "ab12_67890"));
  ASSERT_FALSE(terraform.Apply({"-destroy"}).Succeeded());
  const Outcome destroyed = terraform.Apply({"-destroy", "-refresh=false"});
  ASSERT_TRUE(destroyed.Succeeded()) << destroyed;
  EXPECT_EQ(State(kSwitch), nullptr);
  EXPECT_FALSE(Enabled(move.config, move.policy));
}

INSTANTIATE_TEST_SUITE_P(EachIdentifier, AppsecIdentifierRefusal, testing::ValuesIn(kMoves),
                         [](const testing::TestParamInfo<Move>& move) { return move.param.attribute; });

}  // namespace
}  // namespace orbisk::test

namespace orbisk::test {
namespace {

// The taint that the detail offers, with the new object made first, whose create the platform refuses: the old one is
// kept, tainted, and `terraform untaint` as the words name it brings back an empty plan.
TEST_F(AppsecProtectionsTest, ARefusedCreateMadeFirstKeepsTheOldOneWhichUntaintKeepsAsItIs) {
  constexpr char kKept[] = R"(
    lifecycle {
      create_before_destroy = true
    }
)";
  std::string kept = RateSwitch(kFirst, "ab12_67890");
  kept.insert(kept.rfind('}'), kKept);
  Apply(kept);
  terraform.Configure(kept);
  ASSERT_TRUE(terraform.Run({"taint", kSwitch}).Succeeded());
  sandbox.Inject("PUT /appsec/v1/configs/12345/**", Fault::Status(403, "not yours"));
  EXPECT_THAT(ApplyFails(kept), HasError(HasSubstr("not yours"), testing::_));
  EXPECT_TRUE(Tainted(kSwitch));
  EXPECT_EQ(Plan(kept), (Actions{{kSwitch, "replace"}}));

  ASSERT_TRUE(terraform.Run({"untaint", kSwitch}).Succeeded());
  ExpectEmptyPlan(kept);
  EXPECT_TRUE(protections.Protections(kFirst, 1, "ab12_67890").value("applyRateControls", false));
}

}  // namespace
}  // namespace orbisk::test
