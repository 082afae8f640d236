// A provider for testing the toolkit. It serves one type, defined by the file that PROBE_DEFINITION names.
#include <cstdlib>
#include <string_view>

#include "base/os.h"
#include "base/text.h"
#include "tests/probe/framework_style.h"
#include "tests/probe/plugin_style.h"
#include "toolkit/server/serve.h"

namespace orbisk {

// Empty because the scripted callbacks have nothing to share: they take a Meta and ignore it, but
// configure still has to return one.
class Meta {};

namespace {

// An unknown style is returned as an error, which main prints, and is not a panic.
Result<tf::Types> TypesOf(const Json& definition) {
  const std::string& style = definition["style"].String();
  if (style == "plugin") return probe::PluginResource(definition);
  if (style == "data") return probe::PluginDataSource(definition);
  if (style == "framework") return probe::FrameworkResource(definition);
  return Errorf("no such style: {}", Quote(style));
}

Status Run(bool debug) {
  const std::string text = TRY(os::ReadFile(os::GetEnv("PROBE_DEFINITION")).Wrap("PROBE_DEFINITION"));
  // Must stay in this scope until Serve returns, since the types made from it refer to it and do
  // not copy it.
  const Json definition = TRY(Json::Parse(text));
  // The provider has no settings, so validation reports nothing and configure ignores what it is
  // given. The empty block in the schema below matches this.
  tf::FrontEnd front_end{
      .validate = [](const tf::Value&) { return tf::Diagnostics(); },
      .configure = [](const Context&, const tf::Value&, std::string_view) { return std::make_shared<const Meta>(); }};
  front_end.types = TRY(TypesOf(definition));
  return tf::Serve({.address = "registry.terraform.io/test/probe",
                    .schema = [] { return tf::Schema{.block = std::make_shared<const tf::BlockSchema>()}; },
                    .front_ends = {std::move(front_end)}},
                   {.debug = debug});
}

}  // namespace
}  // namespace orbisk

int main(int argc, char** argv) {
  // Only the first argument is looked at, and only this exact spelling turns debugging on.
  const orbisk::Status status = orbisk::Run(argc > 1 && std::string_view(argv[1]) == "-debug");
  if (!status.ok()) orbisk::os::WriteStandardError(status.error().Text() + "\n");
  orbisk::os::EndProcess(status.ok() ? EXIT_SUCCESS : EXIT_FAILURE);
}
