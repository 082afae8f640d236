// An object deleted elsewhere, as another client of the platform or its console might: every type's example is
// applied, and its object deleted from a workspace of its own with a copy of the state. Where the type's read fails
// on a missing object, each plan and destroy fails there, and says how to get past it: `terraform state rm` of the
// object, then `terraform apply`, makes it again. Where the read drops it from the state, the next plan makes it.
#include <filesystem>
#include <regex>

#include "core/front_ends.h"
#include "tests/products/examples.h"
#include "tests/support/product/fixture.h"
#include "tests/support/sandbox/program/every_product.h"

namespace orbisk::test {
namespace {

using testing::AllOf;
using testing::EndsWith;
using testing::Field;
using testing::IsEmpty;
using testing::Not;
using testing::ResultOf;

// The first resource of the type in the configuration.
std::string AddressIn(const std::string& config, std::string_view type) {
  std::smatch found;
  const std::regex block(fmt::format(R"re(resource "{}" "([^"]+)")re", type));
  if (!std::regex_search(config, found, block)) return {};
  return fmt::format("{}.{}", type, found[1].str());
}

// The types whose read fails on a missing object.
constexpr std::string_view kFailing[] = {
    "orbisk_appsec_configuration",
    "orbisk_appsec_custom_deny",
    "orbisk_appsec_custom_rule",
    "orbisk_appsec_malware_policy",
    "orbisk_appsec_match_target",
    "orbisk_appsec_rate_policy",
    "orbisk_appsec_reputation_profile",
    "orbisk_appsec_security_policy",
    "orbisk_appsec_security_policy_default_protections",
    "orbisk_certdesk_dv_enrollment",
    "orbisk_certdesk_third_party_enrollment",
    "orbisk_crawlgate_challenge_action",
    "orbisk_crawlgate_conditional_action",
    "orbisk_crawlgate_custom_bot_category",
    "orbisk_crawlgate_custom_client",
    "orbisk_crawlgate_custom_defined_bot",
    "orbisk_crawlgate_custom_deny_action",
    "orbisk_crawlgate_recategorized_orbisk_defined_bot",
    "orbisk_crawlgate_serve_alternate_action",
    "orbisk_crawlgate_transactional_endpoint",
    "orbisk_dns_record",
    "orbisk_flexrules_policy",
    "orbisk_iam_group",
    "orbisk_iam_role",
    "orbisk_iam_user",
    "orbisk_imaging_policy_image",
    "orbisk_imaging_policy_set",
    "orbisk_imaging_policy_video",
    "orbisk_keystash_group_items",
    "orbisk_loadsteer_asmap",
    "orbisk_loadsteer_cidrmap",
    "orbisk_loadsteer_datacenter",
    "orbisk_loadsteer_domain",
    "orbisk_loadsteer_geomap",
    "orbisk_loadsteer_resource",
    "orbisk_logpipe",
    "orbisk_networklist_network_list",
    "orbisk_property",
    "orbisk_property_include",
    "orbisk_scriptlet",
    "orbisk_scriptlets_activation",
};

// A type whose read drops a missing object from the state, and its configuration where that is not its example.
struct Dropping {
  std::string_view type;
  std::string_view config = {};

  friend void PrintTo(const Dropping& row, std::ostream* out) { *out << row.type; }
};

const Dropping kDropping[] = {
    {"orbisk_appsec_activations"},
    {"orbisk_clientlist_list"},
    {"orbisk_loadsteer_property"},
    {"orbisk_property_activation"},
    {"orbisk_property_include_activation"},
    {"orbisk_tiercache_configuration"},
    // Its example's property, which the bootstrap made, fails its read.
    {"orbisk_property_bootstrap", R"(
       resource "orbisk_property_bootstrap" "www" {
         name        = "www.example.com"
         contract_id = "ctr_1-ABC"
         group_id    = "grp_12345"
         product_id  = "prd_Sitecast"
       })"},
};

class GoneElsewhere : public ProductTest {
 protected:
  GoneElsewhere() { platform.AddWhatTheExamplesName(); }

  // Applies the configuration, the type's example unless one is given, then deletes the object from another
  // workspace, which Terraform there does as it destroys a copy of the state: the one here still holds the object.
  void ApplyThenDeleteElsewhere(std::string_view type, std::string_view config = {}) {
    config_ = config.empty() ? Example(type, terraform) : std::string(config);
    address_ = AddressIn(config_, type);
    ASSERT_FALSE(address_.empty());
    Apply(config_);

    Terraform elsewhere("orbisk/orbisk", kProviderUnderTest);
    elsewhere.Env.merge(sandbox.Env());
    elsewhere.Configure(config.empty() ? Example(type, elsewhere) : config_);
    std::filesystem::copy_file(terraform.Folder() / "terraform.tfstate", elsewhere.Folder() / "terraform.tfstate");
    const Outcome deleted = elsewhere.Run({"apply", "-destroy", "-auto-approve", "-json", "-target=" + address_});
    ASSERT_TRUE(deleted.Succeeded()) << deleted;
    ASSERT_FALSE(State(address_).is_null());
  }

  EveryProduct platform{sandbox};
  std::string config_;
  std::string address_;
};

// An error of the provider at the object's read, whose detail ends with the way past it.
testing::Matcher<const Diagnostic&> GoneAt(const std::string& address) {
  return AllOf(Field(&Diagnostic::Severity, "error"), Field(&Diagnostic::Address, address),
               Field(&Diagnostic::Detail, EndsWith(std::string(kGoneFromThePlatform))));
}

class AReadThatFails : public GoneElsewhere, public testing::WithParamInterface<std::string_view> {};

TEST_P(AReadThatFails, SaysHowToMakeItAgain) {
  ApplyThenDeleteElsewhere(GetParam());

  const Diagnostics planned = PlanFails(config_);
  EXPECT_THAT(planned, Contains(GoneAt(address_)));
  EXPECT_THAT(DestroyFails(), Contains(GoneAt(address_)));

  // As the words say, for each object that an error names. The destroy elsewhere took what depends on the object
  // too, which Terraform reads only once the object's read has passed: a plan can name it next.
  for (Outcome plan = terraform.Plan(); !plan.Succeeded(); plan = terraform.Plan()) {
    ASSERT_THAT(plan.Diagnostics, Not(IsEmpty())) << plan;
    for (const Diagnostic& diagnostic : plan.Diagnostics) {
      ASSERT_THAT(diagnostic, GoneAt(diagnostic.Address));
      const Outcome removed = terraform.Run({"state", "rm", diagnostic.Address});
      ASSERT_TRUE(removed.Succeeded()) << removed;
    }
  }
  Apply(config_);  // Also expects the next plan to be empty.
  EXPECT_FALSE(State(address_).is_null());
}

INSTANTIATE_TEST_SUITE_P(EveryType, AReadThatFails, testing::ValuesIn(kFailing),
                         [](const testing::TestParamInfo<std::string_view>& row) { return std::string(row.param); });

class AReadThatDrops : public GoneElsewhere, public testing::WithParamInterface<Dropping> {};

TEST_P(AReadThatDrops, PlansItAgainAndSaysNothing) {
  ApplyThenDeleteElsewhere(GetParam().type, GetParam().config);
  const Outcome planned = PlanOutcome(config_);
  EXPECT_EQ(planned.Planned.at(address_), "create");
  EXPECT_THAT(planned.Diagnostics, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(EveryType, AReadThatDrops, testing::ValuesIn(kDropping),
                         [](const testing::TestParamInfo<Dropping>& row) { return std::string(row.param.type); });

// The other way that the words give: the object is let go, and its block removed.
TEST_F(GoneElsewhere, AnObjectGoneIsLetGoByItsRemovalFromStateAndConfiguration) {
  ApplyThenDeleteElsewhere("orbisk_appsec_custom_rule");
  EXPECT_THAT(PlanFails(config_), Contains(GoneAt(address_)));
  const Outcome removed = terraform.Run({"state", "rm", address_});
  ASSERT_TRUE(removed.Succeeded()) << removed;
  sandbox.ClearRequests();
  EXPECT_EQ(Plan(""), Actions());
  EXPECT_THAT(Destroy().Diagnostics, IsEmpty());
  EXPECT_THAT(sandbox.Requests(), IsEmpty());
}

// Only the read of a stored object says that it is gone: a create, an update or an import that the platform answers
// with "not found" makes or changes nothing that the state holds, and its words stand alone.
class NotFoundOtherwise : public GoneElsewhere {
 protected:
  static constexpr std::string_view kType = "orbisk_appsec_custom_rule";

  // Some error, none of which says that an object is gone.
  static testing::Matcher<const Diagnostics&> NotGone() {
    return AllOf(Contains(Field(&Diagnostic::Summary, testing::HasSubstr("does not exist"))),
                 Not(Contains(Field(&Diagnostic::Detail, testing::HasSubstr("gone from the platform")))));
  }

  const std::string config_ = Example(kType, terraform);
};

TEST_F(NotFoundOtherwise, SaysNothingOfAnObjectGone) {
  // The create's own read of what it made.
  sandbox.Inject("GET /appsec/v1/configs/43253/custom-rules/{rule}",
                 Fault::Status(404, "custom rule 1 does not exist"));
  EXPECT_THAT(ApplyFails(config_), NotGone());
  EXPECT_THAT(Destroy().Diagnostics, IsEmpty());  // The create's object was stored tainted, and is there to remove.

  Apply(config_);
  const std::string changed = std::regex_replace(config_, std::regex("admin pages"), "admin area");
  sandbox.Inject("PUT /appsec/v1/configs/43253/custom-rules/{rule}",
                 Fault::Status(404, "custom rule 1 does not exist"));
  EXPECT_THAT(ApplyFails(changed), NotGone());

  const std::string address = AddressIn(config_, kType);
  terraform.Forget(address);
  EXPECT_THAT(ImportFails(config_, address, "43253:999"), NotGone());
  const Outcome imported = terraform.Import(address, "43253:999");
  EXPECT_FALSE(imported.Succeeded());
  EXPECT_THAT(imported.Log, AllOf(testing::HasSubstr("does not exist"), Not(testing::HasSubstr("gone from"))));
}

}  // namespace
}  // namespace orbisk::test
