// The replacements that a refusal's detail offers, which keep the object when the new one cannot be made.
#include "tests/providers/property/fixture.h"

namespace orbisk::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

constexpr char kFirst[] = "lifecycle {\n create_before_destroy = true\n }";

std::string Property(std::string_view name, std::string_view contract, std::string_view group,
                     std::string_view more = kFirst) {
  return fmt::format(R"(
    resource "orbisk_property" "it" {{
      name        = "{}"
      product_id  = "Sitecast"
      contract_id = "{}"
      group_id    = "{}"
      rules       = jsonencode({{ rules = {{ name = "default", comments = "kept" }} }})
      {}
    }})",
                     name, contract, group, more);
}

std::string CPCode(std::string_view contract, std::string_view group) {
  return fmt::format(R"(
    resource "orbisk_cp_code" "it" {{
      name        = "www"
      product_id  = "Sitecast"
      contract_id = "{}"
      group_id    = "{}"
      {}
    }})",
                     contract, group, kFirst);
}

struct Row {
  std::string name;
  std::string address;
  std::string config;
  std::string failing;               // A replacement whose create fails.
  std::string refused;               // As it fails.
  std::string moved;                 // A replacement that succeeds.
  std::vector<std::string> replace;  // What the apply names, besides the configuration.
  json replaced;                     // Of the state after the one that succeeds.
};

class AReplacement : public PropertyTest {
 protected:
  size_t Objects(const Row& row) {
    return row.address.starts_with("orbisk_cp_code") ? platform.cp_codes.All.size() : platform.properties.All.size();
  }
};

// The group of one contract named with the other, a contract that the account lacks, and, for a property, the name it
// has: each create fails after the new object has come first, and the old one is kept.
TEST_F(AReplacement, ThatCannotBeMadeKeepsTheObject) {
  const std::string kProperty = "orbisk_property.it", kCPCode = "orbisk_cp_code.it";
  const Row kRows[] = {
      {"property in a group of another contract",
       kProperty,
       Property("www", "1-ABC", "10"),
       Property("shop", "2-XYZ", "10"),
       "creating property: resource not found",
       Property("shop", "2-XYZ", "20"),
       {},
       R"({"name": "shop", "contract_id": "ctr_2-XYZ", "group_id": "grp_20"})"_json},
      {"property in a contract that the account lacks",
       kProperty,
       Property("www", "1-ABC", "10"),
       Property("shop", "C-1", "10"),
       "contract not found: ctr_C-1",
       Property("shop", "2-XYZ", "20"),
       {},
       R"({"name": "shop", "contract_id": "ctr_2-XYZ", "group_id": "grp_20"})"_json},
      {"property of the same name",
       kProperty,
       Property("www", "1-ABC", "10"),
       Property("www", "2-XYZ", "20"),
       "the name www is in use",
       Property("shop", "2-XYZ", "20"),
       {"-replace=" + kProperty},
       R"({"name": "shop", "contract_id": "ctr_2-XYZ", "group_id": "grp_20"})"_json},
      {"CP code in a group of another contract",
       kCPCode,
       CPCode("1-ABC", "10"),
       CPCode("2-XYZ", "10"),
       "looking up CP Code by name: fetching CP Codes: API error",
       CPCode("2-XYZ", "20"),
       {"-replace=" + kCPCode},
       R"({"id": "2", "contract_id": "ctr_2-XYZ", "group_id": "grp_20"})"_json},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    Apply(row.config);
    const size_t objects = Objects(row);
    const json before = State(row.address);
    terraform.Configure(row.failing);
    const Outcome failed = terraform.Apply(row.replace);
    EXPECT_FALSE(failed.Succeeded());
    EXPECT_THAT(failed.Diagnostics, HasError(row.refused)) << failed;
    EXPECT_EQ(State(row.address), before);
    EXPECT_EQ(Objects(row), objects) << "nothing was removed";
    ExpectEmptyPlan(row.config);

    terraform.Configure(row.moved);
    const Outcome moved = terraform.Apply(row.replace);
    ASSERT_TRUE(moved.Succeeded()) << moved;
    EXPECT_THAT(State(row.address), HasMembers(row.replaced));
    ExpectEmptyPlan(row.moved);
    Destroy();
    platform.cp_codes.All.clear();
  }
}

// The platform refuses to remove a property with an active version, so the activation goes first, as the detail says.
TEST_F(AReplacement, OfAPropertyWithAnActiveVersionReplacesItsActivation) {
  const auto activated = [](std::string config) {
    return config + R"(
      resource "orbisk_property_activation" "it" {
        property_id = orbisk_property.it.id
        version     = orbisk_property.it.latest_version
        contact     = ["ops@example.com"]
      })";
  };
  Apply(activated(Property("www", "1-ABC", "10")));
  terraform.Configure(activated(Property("shop", "2-XYZ", "20")));
  const Outcome replaced = terraform.Apply({"-replace=orbisk_property_activation.it"});
  ASSERT_TRUE(replaced.Succeeded()) << replaced;
  EXPECT_THAT(platform.properties.All, ElementsAre(testing::Key("prp_2")));
  EXPECT_EQ(platform.properties.At("prp_2").Versions.ActiveOn("STAGING"), 1);
  ExpectEmptyPlan(activated(Property("shop", "2-XYZ", "20")));

  // Without it, the activation moves to the new property and the old one, still active, cannot go.
  terraform.Configure(activated(Property("www", "1-ABC", "10")));
  EXPECT_THAT(terraform.Apply().Diagnostics, HasError("removing property"));
  EXPECT_THAT(platform.properties.All, SizeIs(2));
}

}  // namespace
}  // namespace orbisk::test

namespace orbisk::test {
namespace {

// Of a property whose `property_id` comes to name another: the replacement takes that one up, and removes this one
// only once it has, which a take-up of a property that does not exist never does.
TEST_F(AReplacement, ThatTakesUpAnotherPropertyRemovesThisOneLast) {
  const auto taking = [](std::string_view id) {
    return Property("www", "1-ABC", "10", fmt::format("property_id = \"{}\"\n{}", id, kFirst));
  };
  Apply(Property("www", "1-ABC", "10"));
  platform.properties.Add("shop");
  const Outcome plan = PlanOutcome(taking("prp_2"));
  EXPECT_THAT(
      plan.Diagnostics,
      HasWarning(
          R"(The apply will refuse this change: property attribute "property_id" cannot be changed after creation (immutable))",
          "Leave `property_id` out, or replace the property with `terraform apply "
          "-replace=<its address>`, which takes up the property that `property_id` names, which must "
          "exist in the configured contract and group, and removes this one with all its versions. It "
          "removes this one first, unless the block has `lifecycle { create_before_destroy = true }`: "
          "then only once the take-up has succeeded. The platform refuses to remove a property while "
          "one of its versions is active: replace the activation of such a version with it, by adding "
          "`-replace=<the activation's address>` to the apply. The replacement's plan shows this "
          "warning too, and its apply makes the change."));

  terraform.Configure(taking("prp_9"));
  EXPECT_THAT(terraform.Apply({"-replace=orbisk_property.it"}).Diagnostics, HasError("updating rule tree"));
  EXPECT_THAT(platform.properties.All, SizeIs(2)) << "nothing was removed";

  // The state holds the property that was not there, whose reads fail, and this one deposed: take this one back.
  terraform.Forget("orbisk_property.it");
  Import(Property("www", "1-ABC", "10"), "orbisk_property.it", "prp_1,1-ABC,10");
  terraform.Configure(taking("prp_2"));
  const Outcome replaced = terraform.Apply({"-replace=orbisk_property.it"});
  ASSERT_TRUE(replaced.Succeeded()) << replaced;
  EXPECT_THAT(platform.properties.All, ElementsAre(testing::Key("prp_2")));
  EXPECT_EQ(platform.properties.At("prp_2").Versions.At(1).Rules["comments"], "kept");
}

}  // namespace
}  // namespace orbisk::test
