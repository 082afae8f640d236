#pragma once

#include <string_view>

namespace orbisk::session {

// A JSON member whose value no dump may show, at any depth and in any letter case. The texts must be constants.
//   {"secret"}
//   {.name = "value", .only_if = "sensitive"}
struct SecretMember {
  std::string_view name;
  std::string_view only_if;  // If given, a member of the same object that must be true.
};

}  // namespace orbisk::session
