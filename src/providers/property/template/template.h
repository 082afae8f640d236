// A small text template engine. Between the delimiters @+# and #+@ stands one of two actions:
//
//   .name               prints the variable
//   template "name" .   prints the snippet
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "providers/property/template/variables.h"

namespace orbisk::property_provider {

std::string LookupAction(std::string_view variable);

// The name is spelled as it is inside a JSON string.
std::string IncludeAction(std::string_view snippet);

class Template {
 public:
  using Snippets = std::map<std::string, Template, std::less<>>;

  // Any other action is an error. Errors give the name and the line.
  static Result<Template> Parse(std::string name, std::string_view text);

  // Fails at a variable or snippet that is not there, and beyond the limits of depth and size.
  Result<std::string> Execute(const TemplateVariables& variables, const Snippets& snippets) const;

 private:
  struct Piece {
    enum class Kind { kText, kLookup, kInclude };

    Kind kind = Kind::kText;
    std::string text;  // Of an action, the name.
    size_t line = 0;
  };

  static Result<Piece> ParseAction(std::string_view action, size_t line);
  Status Write(const TemplateVariables& variables, const Snippets& snippets, int depth, std::string& out) const;
  Error ErrorAt(size_t line, std::string_view problem) const;

  std::string name_;
  std::vector<Piece> pieces_;
};

}  // namespace orbisk::property_provider
