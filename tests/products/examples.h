// The examples of the resource types, as the tests of every product take them.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "tests/support/terraform.h"

namespace orbisk::test {

enum class Of { kResource, kDataSource };

// The example's configuration, with the files beside it copied into the workspace.
inline std::string Example(std::string_view type, const Terraform& terraform, Of of = Of::kResource) {
  const bool resource = of == Of::kResource;
  const std::filesystem::path folder =
      std::filesystem::path(ORBISK_EXAMPLES_DIR) / (resource ? "resources" : "data-sources") / type;
  const std::string file = resource ? "resource.tf" : "data-source.tf";
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name == file || name == "versions.tf" || name == "import.sh") continue;
    std::filesystem::copy(entry.path(), terraform.Folder() / name, std::filesystem::copy_options::recursive);
  }
  std::ifstream in(folder / file);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace orbisk::test
