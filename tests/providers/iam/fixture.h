// The fixture of the identity tests, and the configurations that they apply.
#pragma once

#include <fmt/format.h>

#include <string>

#include "tests/support/product/fixture.h"
#include "tests/support/sandbox/iam/iam.h"

namespace orbisk::test {

inline constexpr char kUser[] = "orbisk_iam_user.it";
inline constexpr char kGroup[] = "orbisk_iam_group.it";
inline constexpr char kRole[] = "orbisk_iam_role.it";
inline constexpr char kBlocked[] = "orbisk_iam_blocked_user_properties.it";

// Each member is a piece of Terraform's language.
struct UserSettings {
  // The inner quotes belong to the value, so a test can put an expression such as
  // `terraform_data.email.output` in the same place without them.
  std::string email = R"("Ann.Lee@Example.COM")";
  std::string phone = R"("617.555.1234")";
  std::string grants = R"(jsonencode([{groupId = 5000000000, roleId = 7000000001, isBlocked = false}]))";
  // Whole lines for the end of the block, for attributes that the other members do not cover;
  // several are parted by line breaks.
  std::string more;
};

inline std::string UserConfig(const UserSettings& it = {}) {
  return fmt::format(R"(
    resource "orbisk_iam_user" "it" {{
      first_name       = "Ann"
      last_name        = "Lee"
      email            = {}
      country          = "USA"
      phone            = {}
      enable_tfa       = false
      auth_grants_json = {}
      {}
    }})",
                     it.email, it.phone, it.grants, it.more);
}

// The parent is pasted in bare, as a number, while the name is put between quotes, so an
// expression can be given for the parent but not for the name.
inline std::string GroupConfig(const std::string& name = "team", const std::string& parent = "5000000000") {
  return fmt::format(R"(
    resource "orbisk_iam_group" "it" {{
      parent_group_id = {}
      name            = "{}"
    }})",
                     parent, name);
}

// The parameters run the other way round from the placeholders: the granted roles come first here,
// yet the description is filled in first.
inline std::string RoleConfig(const std::string& granted = "[7000000001, 7000000002]",
                              const std::string& description = "operates") {
  return fmt::format(R"(
    resource "orbisk_iam_role" "it" {{
      name          = "operator"
      description   = "{}"
      granted_roles = {}
    }})",
                     description, granted);
}

class IamTest : public ProductTest {
 protected:
  // GoogleTest builds a new fixture for each test, so records that one test puts into `iam` are
  // gone in the next.
  Iam iam{sandbox};
};

}  // namespace orbisk::test
