// Terraform resource blocks for the export, each headed by the command that imports it. Values are escaped so that
// the text is valid configuration whatever they hold: quoted values and lists by the language's escapes, heredocs by
// doubling the introducers of interpolations and directives.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orbisk::appsec_provider {

class BlockWriter {
 public:
  // Starts a block of `type` named `name`, imported with `import_id`, with its configuration and, when not empty, its
  // security policy.
  BlockWriter(std::string& out, std::string_view type, std::string_view name, std::string_view import_id,
              std::string_view config_id, std::string_view policy_id = {});
  BlockWriter(const BlockWriter&) = delete;
  BlockWriter& operator=(const BlockWriter&) = delete;
  ~BlockWriter();  // Closes the block.

  BlockWriter& Bare(std::string_view attribute, std::string_view value);
  BlockWriter& Quoted(std::string_view attribute, std::string_view value);
  BlockWriter& List(std::string_view attribute, const std::vector<std::string>& values);
  BlockWriter& Heredoc(std::string_view attribute, std::string_view json);

 private:
  std::string& out_;
};

// A value between double quotes, with ", \, control characters, "${" and "%{" escaped.
std::string QuoteHcl(std::string_view value);

}  // namespace orbisk::appsec_provider
