// The driver, against Terraform's built-in resource, which needs no provider.
#include "tests/support/terraform.h"

#include "tests/support/product/matchers.h"

namespace orbisk::test {
namespace {

using testing::Not;

TEST(TerraformDriver, ReadsActionsStateAndDiagnostics) {
  const Terraform terraform("test/unused", "/bin/false");
  // Without this file the configuration no longer requires test/unused, so /bin/false, which
  // merely fills the place of a provider, is not needed as one.
  std::filesystem::remove(terraform.Folder() / "versions.tf");
  terraform.Configure(R"(
    resource "terraform_data" "it" {
      for_each = { a = 1 }
      input    = each.value
    }
    output "answer" { value = terraform_data.it["a"].output })");
  const Outcome applied = terraform.Apply();
  ASSERT_TRUE(applied.Succeeded()) << applied;
  EXPECT_EQ(applied.Planned, (Actions{{R"(terraform_data.it["a"])", "create"}}));
  EXPECT_THAT(terraform.State(R"(terraform_data.it["a"])"), HasMembers(R"({"input": {"value": 1}})"));
  // An address must match in full: with for_each the instance is found under its key, and the bare
  // resource address gives null.
  EXPECT_EQ(terraform.State("terraform_data.it"), nullptr);
  EXPECT_EQ(terraform.Output("answer"), 1);

  terraform.Configure(R"(resource "terraform_data" "it" { colour = 1 })");
  EXPECT_THAT(terraform.Validate().Diagnostics, HasError("Unsupported argument", testing::HasSubstr("colour")));
  EXPECT_THAT(terraform.Plan().Diagnostics,
              AllOf(HasError("colour"), Not(HasWarning("colour")), Not(HasError("size"))));
}

TEST(Matchers, HasMembersAllowsOnlyFurtherMembers) {
  const json value = R"({"a": [{"b": 1, "c": null}], "d": ""})"_json;
  EXPECT_THAT(value, HasMembers(R"({"a": [{"b": 1}]})"));
  // In turn these fail for another value, a list of another length, null against an empty string,
  // a key that is absent even though null is asked for, and an object against a string.
  for (const char* other :
       {R"({"a": [{"b": 2}]})", R"({"a": []})", R"({"d": null})", R"({"e": null})", R"({"d": {}})"}) {
    EXPECT_THAT(value, Not(HasMembers(other)));
  }
}

}  // namespace
}  // namespace orbisk::test
