// The examples of the resource types, as the tests of every product take them.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "tests/support/terraform.h"

namespace orbisk::test {

// The example's configuration, with the files beside it copied into the workspace.
inline std::string Example(std::string_view type, const Terraform& terraform) {
  const std::filesystem::path folder = std::filesystem::path(ORBISK_EXAMPLES_DIR) / "resources" / type;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name == "resource.tf" || name == "versions.tf" || name == "import.sh") continue;
    std::filesystem::copy(entry.path(), terraform.Folder() / name, std::filesystem::copy_options::recursive);
  }
  std::ifstream in(folder / "resource.tf");
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace orbisk::test
