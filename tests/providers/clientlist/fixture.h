// The fixture of the client-list tests, and the configurations that they apply.
#pragma once

#include <fmt/format.h>

#include <string>

#include "tests/support/product/fixture.h"
#include "tests/support/sandbox/clientlist/clientlist.h"

namespace orbisk::test {

inline constexpr char kList[] = "orbisk_clientlist_list.it";
inline constexpr char kActivation[] = "orbisk_clientlist_activation.it";

// Items as blocks of Terraform's language.
inline std::string Item(const std::string& value, const std::string& description = "",
                        const std::string& expiration_date = "") {
  // Description and expiration date are written even when empty, and the tag is fixed, so two
  // items with one value differ just by what the caller passes.
  return fmt::format(R"(
      items {{
        value           = "{}"
        description     = "{}"
        expiration_date = "{}"
        tags            = ["t"]
      }})",
                     value, description, expiration_date);
}

// Tests edit this text by searching for "blocked", "IP" and 12, and count on the name standing
// before the items, so a change of these values or of their order has to be followed there.
inline std::string ListConfig(const std::string& items, const std::string& more = "") {
  return fmt::format(R"(
    resource "orbisk_clientlist_list" "it" {{
      name        = "blocked"
      type        = "IP"
      notes       = "kept out"
      tags        = ["a", "b"]
      contract_id = "C-1"
      group_id    = 12
      {}
      {}
    }})",
                     items, more);
}

class ClientListTest : public ProductTest {
 protected:
  // Built on the base class's sandbox, which is initialised first; each test has its own fake
  // platform.
  ClientLists lists{sandbox};
};

}  // namespace orbisk::test
