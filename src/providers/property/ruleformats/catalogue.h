// The behaviours and criteria of a rule format: their schemas, and the tables that turn a configuration into a rule
// tree. All of it is derived from the rows of one file, so the tables cannot disagree with the schemas.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "base/result.h"
#include "providers/property/ruleformats/catalogue_file.h"
#include "toolkit/plugin/schema.h"

namespace orbisk::ruleformats {

// An option's path is the published names from its entry down to it, joined by dots and without list positions.
struct Catalogue {
  plugin::Block behaviorsSchemas;
  plugin::Block criteriaSchemas;

  // From an option's path, a dot and a configured text to the integer that is sent for it.
  std::map<std::string, int64_t> typeMappings;

  // From a key's lower-camel form to the published name, where they differ.
  std::map<std::string, std::string> nameMappings;

  // The paths of the options that are configured as a list of one block and sent as an object.
  std::set<std::string> shouldFlatten;
};

enum class Patterns { kCompileOnFirstUse, kCheckNow };

// Whether each option that is not a block is secret, by its entry's kind and its path, and the file that said so first.
// The files of a registry must agree, so that a secret is masked in every format that has the option.
using Secrecy = std::unordered_map<std::string, std::pair<bool, std::string_view>>;

// A failure names the entry and the option. The file's name must outlive the secrecy.
Result<Catalogue> DeriveCatalogue(const CatalogueFile& file, const CatalogueRows& rows, Patterns patterns,
                                  Secrecy& secrecy);

}  // namespace orbisk::ruleformats
