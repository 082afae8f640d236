// The rule formats that the builder offers. Immutable, and so safe to share between threads.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "providers/property/ruleformats/catalogue.h"
#include "toolkit/plugin/resource_data.h"

namespace orbisk::ruleformats {

// The name of a format's block: rules_v2024_01_09.
struct RuleVersion {
  std::string key;

  // What the platform calls the format: v2024-01-09.
  std::string Version() const;
};

struct RuleFormat {
  RuleVersion version;
  std::shared_ptr<const Catalogue> catalogue;  // Shared by the formats of one file.
};

class Registry {
 public:
  // A failure names the file.
  static Result<Registry> Load(std::span<const CatalogueFile> files, Patterns patterns = Patterns::kCompileOnFirstUse);

  // Of the embedded files, which the first call reads. It panics if one is faulty.
  static const Registry& Embedded();

  // The oldest first.
  const std::vector<RuleFormat>& RulesFormats() const { return formats_; }

  // One block for each format, of which a configuration must have exactly one.
  plugin::Block Schemas() const;

  // The format of that block.
  const RuleFormat& GetUsedRuleFormat(const plugin::ResourceView& d) const;

 private:
  Status Register(const CatalogueFile& file, Patterns patterns, Secrecy& secrecy);

  std::vector<RuleFormat> formats_;
};

}  // namespace orbisk::ruleformats
