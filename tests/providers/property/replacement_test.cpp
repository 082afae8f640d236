// The replacements that a refusal's detail offers, which keep the object when the new one cannot be made.
#include "tests/providers/property/fixture.h"

namespace orbisk::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

testing::Matcher<const Diagnostic&> Warned(const std::string& summary, const std::string& detail) {
  return testing::AllOf(testing::Field(&Diagnostic::Severity, "warning"), testing::Field(&Diagnostic::Summary, summary),
                        testing::Field(&Diagnostic::Detail, detail));
}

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
  EXPECT_THAT(PlanOutcome(activated(Property("shop", "2-XYZ", "20"))).Diagnostics,
              ElementsAre(Warned("The apply will refuse to remove this property: its version 1 is active on staging",
                                 "The platform removes no property while one of its versions is active, and the "
                                 "`orbisk_property_activation` of version 1 moves to the new property in place, "
                                 "which leaves this one active. Add `-replace=<the activation's address>` to this "
                                 "apply: the activation is then deactivated here before this property is removed, "
                                 "and made again for the new one.")));
  terraform.Configure(activated(Property("shop", "2-XYZ", "20")));
  const Outcome replaced = terraform.Apply({"-replace=orbisk_property_activation.it"});
  ASSERT_TRUE(replaced.Succeeded()) << replaced;
  EXPECT_THAT(platform.properties.All, ElementsAre(testing::Key("prp_2")));
  EXPECT_EQ(platform.properties.At("prp_2").Versions.ActiveOn("STAGING"), 1);
  ExpectEmptyPlan(activated(Property("shop", "2-XYZ", "20")));

  // Without it, the activation moves to the new property and the old one, still active, cannot go; the refusal's way
  // out, followed as it reads, removes it.
  const std::string back = activated(Property("www", "1-ABC", "10"));
  terraform.Configure(back);
  EXPECT_THAT(terraform.Apply().Diagnostics,
              HasError(testing::StartsWith("removing property"),
                       "Version 1 of \"prp_2\" is still active on STAGING, and the platform removes no property while "
                       "one of its versions is active. To deactivate it, give that activation a block of its own:\n\n"
                       "resource \"orbisk_property_activation\" \"old\" {\n  property_id = \"prp_2\"\n  version     = "
                       "1\n  network     = \"STAGING\"\n  contact     = [\"<your address>\"]\n}\n\nimport it with "
                       "`terraform import orbisk_property_activation.old prp_2:STAGING`, run `terraform destroy "
                       "-target=orbisk_property_activation.old`, then remove the block and run the command that "
                       "failed again."));
  EXPECT_THAT(platform.properties.All, SizeIs(2));
  terraform.Configure(back + R"(
    resource "orbisk_property_activation" "old" {
      property_id = "prp_2"
      version     = 1
      network     = "STAGING"
      contact     = ["ops@example.com"]
    })");
  const Outcome imported = terraform.Import("orbisk_property_activation.old", "prp_2:STAGING");
  ASSERT_TRUE(imported.Succeeded()) << imported;
  const Outcome deactivated = terraform.Apply({"-destroy", "-target=orbisk_property_activation.old"});
  ASSERT_TRUE(deactivated.Succeeded()) << deactivated;
  terraform.Configure(back);
  const Outcome removed = terraform.Apply();
  ASSERT_TRUE(removed.Succeeded()) << removed;
  EXPECT_THAT(platform.properties.All, SizeIs(1));
  ExpectEmptyPlan(back);
}

}  // namespace
}  // namespace orbisk::test

namespace orbisk::test {
namespace {

// Of a property whose `property_id` comes to name another: the replacement takes that one up, and with
// `create_before_destroy` removes this one only once it has. One that does not exist is refused before anything is
// written or stored, so that the state holds no object of it, and the next plan and the destroy run.
TEST_F(AReplacement, ThatTakesUpAnotherPropertyLeavesNoObjectOfOneThatDoesNotExist) {
  const auto taking = [](std::string_view id, std::string_view lifecycle) {
    return Property("www", "1-ABC", "10", fmt::format("property_id = \"{}\"\n{}", id, lifecycle));
  };
  const struct {
    std::string lifecycle;
    size_t left;  // Properties on the platform after the failed take-up.
  } kRows[] = {{kFirst, 1}, {"", 0}};
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.lifecycle);
    const std::string config = Property("www", "1-ABC", "10", row.lifecycle);
    Apply(config);
    const json before = State("orbisk_property.it");
    EXPECT_THAT(
        PlanOutcome(taking("prp_9", row.lifecycle)).Diagnostics,
        HasWarning(
            R"(The apply will refuse this change: property attribute "property_id" cannot be changed after creation (immutable))",
            "Leave `property_id` out, or replace the property with `terraform apply -replace=<its address>`, which "
            "takes up \"prp_9\", which must exist in the configured contract and group, and removes this one with all "
            "its versions. The take-up writes the configured hostnames and rules into version 1 of \"prp_9\", so "
            "where \"prp_9\" has later versions the next apply writes them into its latest; and `name` must be "
            "\"prp_9\"'s own, or the next plan replaces the property again. The replacement removes this one first, "
            "unless the block has `lifecycle { create_before_destroy = true }`: then only once the take-up has "
            "succeeded. If \"prp_9\" does not exist there, the take-up fails before it writes or stores anything: "
            "without `create_before_destroy` this property has been removed by then, and with it this one is kept. "
            "The platform refuses to remove a property while one of its versions is active: replace the activation "
            "of such a version with it, by adding `-replace=<the activation's address>` to the apply. The "
            "replacement's plan shows this warning too, and its apply makes the change."));
    TakeWrites();
    terraform.Configure(taking("prp_9", row.lifecycle));
    EXPECT_THAT(terraform.Apply({"-replace=orbisk_property.it"}).Diagnostics,
                HasError(R"(taking up property "prp_9": not found in the contract "ctr_1-ABC" and the group "grp_10")",
                         "`property_id` names no property that they hold, so nothing was taken up, written or stored. "
                         "Set it to the ID of one that they do, or leave it out to make a new property."));
    EXPECT_THAT(platform.properties.All, SizeIs(row.left));
    std::vector<std::string> writes = TakeWrites();
    std::erase_if(writes, [](const std::string& write) { return write.starts_with("DELETE"); });
    EXPECT_THAT(writes, IsEmpty()) << "nothing was written to prp_9";
    if (row.left == 1) {
      EXPECT_EQ(State("orbisk_property.it"), before);
      ExpectEmptyPlan(config);
    } else {
      EXPECT_EQ(State("orbisk_property.it"), nullptr);
      EXPECT_EQ(Plan(config), (Actions{{"orbisk_property.it", "create"}}));
    }
    Destroy();
    EXPECT_THAT(platform.properties.All, IsEmpty());
  }

  // One that exists is taken up, and this one removed; with its own name, the next plan is empty.
  Apply(Property("www", "1-ABC", "10"));
  const std::string other = platform.properties.Add("www").ID;
  terraform.Configure(taking(other, kFirst));
  const Outcome replaced = terraform.Apply({"-replace=orbisk_property.it"});
  ASSERT_TRUE(replaced.Succeeded()) << replaced;
  EXPECT_THAT(platform.properties.All, ElementsAre(testing::Key(other)));
  EXPECT_EQ(platform.properties.At(other).Versions.At(1).Rules["comments"], "kept");
  ExpectEmptyPlan(taking(other, kFirst));
}

// What the take-up's words say of the property taken up, followed: its later versions get the rules from the next
// apply, which writes its latest, and a `name` other than its own is replaced until it is set to its own.
TEST_F(AReplacement, ThatTakesUpAnotherPropertyDoesWhatItsWordsSayOfIt) {
  const struct {
    std::string name;  // Configured for the property taken up, which is "shop".
    int64_t later;     // Versions after 1 that it has.
    Actions next;      // The plan after the take-up.
  } kRows[] = {
      {"shop", 2, {{"orbisk_property.it", "update"}}},
      {"www", 0, {{"orbisk_property.it", "replace"}}},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.name);
    Apply(Property("www", "1-ABC", "10"));
    auto& shop = platform.properties.Add("shop");
    for (int64_t i = 0; i < row.later; ++i) shop.Versions.CreateFrom(1);
    const std::string taken = shop.ID;
    const std::string config =
        Property(row.name, "1-ABC", "10", fmt::format("property_id = \"{}\"\n{}", taken, kFirst));
    terraform.Configure(config);
    const Outcome replaced = terraform.Apply({"-replace=orbisk_property.it"});
    ASSERT_TRUE(replaced.Succeeded()) << replaced;
    auto& versions = platform.properties.At(taken).Versions;
    EXPECT_EQ(versions.At(1).Rules["comments"], "kept");
    EXPECT_EQ(Plan(config), row.next);

    // As the words say: the next apply, or the property's own name.
    const std::string followed =
        Property("shop", "1-ABC", "10", fmt::format("property_id = \"{}\"\n{}", taken, kFirst));
    Apply(followed);
    EXPECT_EQ(versions.At(versions.Latest()).Rules["comments"], "kept");
    EXPECT_THAT(platform.properties.All, ElementsAre(testing::Key(taken)));
    Destroy();
    platform.properties.All.clear();
  }
}

}  // namespace
}  // namespace orbisk::test
