// Renders a rule tree from a main template, its variables and a folder of snippets. Thread-safe.
#pragma once

#include <string>

#include "base/context.h"
#include "providers/property/template/variables.h"

namespace orbisk::property_provider {

struct MainTemplate {
  std::string text;
  std::string folder;  // Every file below it is a snippet, named by its path from there.
  std::string file;    // Empty for a template that is given as a text.
};

// The snippets lie beside the file.
Result<MainTemplate> TemplateFromFile(const Context& ctx, const std::string& file);
Result<MainTemplate> TemplateFromText(std::string text, const std::string& folder);

// Valid JSON, indented by two blanks. Its strings and numbers are spelled as the templates spell them.
Result<std::string> RenderRules(const Context& ctx, const MainTemplate& main, const TemplateVariables& variables);

}  // namespace orbisk::property_provider
