/*
 * Turns a main template and the snippets around it into indented JSON. One of two functions
 * prepares the main template, from a file or from a text, and RenderRules takes it from there: it
 * checks the variables, compiles the main template and every snippet, executes the result and
 * hands the output to the JSON check and the indenting. The first error ends the rendering.
 */
#include "providers/property/template/render.h"

#include "base/files.h"
#include "base/json_reader.h"
#include "base/json_writer.h"
#include "base/os.h"
#include "base/text.h"
#include "providers/property/common/errors.h"
#include "providers/property/template/expansion.h"
#include "providers/property/template/template.h"

namespace orbisk::property_provider {
namespace {

Result<std::string> ReadTemplateFile(const std::string& path) { return os::ReadFile(path).Wrap("{}", ErrReadingFile); }

Result<Template> Compile(const Context& ctx, const std::string& source, std::string_view text,
                         const TemplateVariables& variables) {
  // Expansion has to come before parsing, because it writes the actions that the parser reads.
  return Template::Parse(source, TRY(stringToTemplate(ctx, text, variables, source)));
}

// An include finds its snippet by exactly this name. With the folder "conf", the path
// "conf/sub\a.json" gives "sub/a.json".
std::string SnippetName(const std::string& path, const std::string& folder) {
  return ReplaceAll(TrimPrefix(path, folder + "/"), "\\", "/");
}

Result<Template::Snippets> LoadSnippets(const Context& ctx, const MainTemplate& main,
                                        const TemplateVariables& variables) {
  Template::Snippets snippets;
  const std::vector<std::string> paths = TRY(files::Below(main.folder));
  for (const std::string& path : paths) {
    // The main template is no snippet of its own. For one given as a text the file name is empty,
    // so no path is skipped.
    if (path == main.file) continue;
    const std::string text = TRY(ReadTemplateFile(path));
    // An empty file gets no entry, so including it fails when the template is executed.
    if (text.empty()) continue;
    ctx.Log().Debug("Template snippet found: {}", path);
    // Compiled whether or not an include reaches it, so a malformed action in an unused file still
    // fails the rendering.
    snippets[SnippetName(path, main.folder)] = TRY(Compile(ctx, path, text, variables));
  }
  return snippets;
}

Result<std::string> Indent(const Context& ctx, std::string_view json) {
  if (const Status valid = CheckJson(json); !valid.ok()) {
    // The text stays out of the log: it may hold sensitive variables.
    ctx.Log().Debug("Creating rule tree resulted in invalid JSON\nError: {}", valid.error());
    return Errorf("invalid JSON result: {}", valid.error());
  }
  JsonWriter writer({.indent = "  ", .escape_html = false});
  writer.Raw(json);
  // What follows the last character that is not white space is put back after the indented text:
  // for "{}\n" the last such character is at 1, and the rest from 2 is "\n".
  const std::string_view trailing_space = json.substr(json.find_last_not_of(" \t\r\n") + 1);
  return std::move(writer).Finish().append(trailing_space);
}

}  // namespace

Result<MainTemplate> TemplateFromFile(const Context& ctx, const std::string& file) {
  TRY(files::CheckExists(file));
  std::string text = TRY(ReadTemplateFile(file));
  if (!file.ends_with(".json") || text.empty()) {
    ctx.Log().Error("snippets file should be with .json extension and cannot be empty: {}", file);
    return Errorf("snippets file should be with .json extension and cannot be empty. Invalid file: {} ", file);
  }
  return MainTemplate{std::move(text), files::FolderOf(file), file};
}

Result<MainTemplate> TemplateFromText(std::string text, const std::string& folder) {
  // The file stays empty, which marks a template given as a text. SnippetName removes this folder
  // and one slash from each path, so the folder's spelling matters.
  MainTemplate main{std::move(text), files::Clean(folder)};
  TRY(files::CheckExists(main.folder));
  return main;
}

Result<std::string> RenderRules(const Context& ctx, const MainTemplate& main, const TemplateVariables& variables) {
  // Goes first, as a cycle would otherwise be expanded until a limit on passes or size stopped it.
  TRY(checkCircularDependency(variables));
  const Template root = TRY(Compile(ctx, main.file.empty() ? "main" : main.file, main.text, variables));
  const Template::Snippets snippets = TRY(LoadSnippets(ctx, main, variables));
  return Indent(ctx, TRY(root.Execute(variables, snippets)));
}

}  // namespace orbisk::property_provider
