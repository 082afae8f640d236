/*
 * Runs Terraform commands in a temporary folder and turns what they print or store into data that
 * a test can compare. The constructor lays out the folder and an environment built from scratch.
 * Start launches a process, BackgroundRun::Wait collects its output, and ReadMessages picks
 * planned changes and diagnostics out of the lines; Validate, Changes and Schema parse one whole
 * JSON document instead. The state methods bypass Terraform and work on its state file. Seed and
 * Forget read, change and rewrite that file without a lock, so no command may be under way then.
 */
#include "tests/support/terraform.h"

#include <cstdlib>
#include <ostream>
#include <sstream>
#include <system_error>

namespace orbisk::test {
namespace {

constexpr std::string_view kStateFile = "terraform.tfstate";

Terraform::Arguments Joined(Terraform::Arguments first, const Terraform::Arguments& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

void AddDiagnostic(const json& given, Outcome& outcome) {
  const std::string summary = given.at("summary");
  // The constructor's dev_overrides make Terraform give this warning, which says nothing about the
  // configuration under test.
  if (summary == "Provider development overrides are in effect") return;
  const std::string code = given.value("/snippet/code"_json_pointer, "");
  outcome.Diagnostics.push_back({.Severity = given.at("severity"),
                                 .Summary = summary,
                                 .Detail = given.value("detail", ""),
                                 .Address = given.value("address", ""),
                                 .Code = code.substr(0, code.find('\n'))});
}

// Plan and apply write one JSON message a line.
void ReadMessages(Outcome& outcome) {
  std::istringstream lines(outcome.Stdout);
  for (std::string line; std::getline(lines, line);) {
    // Output also reaches this point from commands that print prose or one JSON document over
    // several lines. Those lines do not start with this key and are passed over instead of failing
    // to parse.
    if (!line.starts_with(R"({"@level")")) continue;
    const json message = json::parse(line);
    if (message.at("type") == "diagnostic") AddDiagnostic(message.at("diagnostic"), outcome);
    if (message.at("type") != "planned_change") continue;
    const json& change = message.at("change");
    outcome.Planned[change.at("resource").at("addr")] = change.at("action");
  }
}

json Document(const Outcome& outcome) {
  if (outcome.Succeeded()) return json::parse(outcome.Stdout);
  throw std::runtime_error("Terraform failed:\n" + outcome.Stdout + outcome.Log);
}

std::string AddressOf(const json& resource) {
  // In the state file the module's value already begins with "module.", so a data source in module
  // m comes out as module.m.data.type.name.
  const std::string module = resource.contains("module") ? resource.value("module", "") + "." : "";
  const std::string mode = resource.at("mode") == "data" ? "data." : "";
  return module + mode + resource.value("type", "") + "." + resource.value("name", "");
}

std::string IndexOf(const json& instance) {
  // Dumping the key as JSON gives the form used in addresses: a text becomes ["a"] and a number
  // [0]. An instance without count or for_each has no key and adds nothing.
  return instance.contains("index_key") ? "[" + instance.at("index_key").dump() + "]" : "";
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const Diagnostic& diagnostic) {
  out << diagnostic.Severity << ": " << diagnostic.Summary;
  if (!diagnostic.Detail.empty()) out << ": " << diagnostic.Detail;
  if (!diagnostic.Code.empty()) out << " (at: " << diagnostic.Code << ")";
  return out;
}

std::ostream& operator<<(std::ostream& out, const Outcome& outcome) {
  constexpr size_t kLogTail = 4000;
  out << "Terraform ended with code " << outcome.ExitCode << "\n";
  for (const auto& [address, action] : outcome.Planned) out << "  " << action << " " << address << "\n";
  for (const auto& diagnostic : outcome.Diagnostics) out << "  " << diagnostic << "\n";
  // Taking the smaller size first keeps the subtraction from wrapping around: a log of 5000
  // characters is printed from position 1000, one of 100 from position 0.
  return out << outcome.Log.substr(outcome.Log.size() - std::min(outcome.Log.size(), kLogTail));
}

Outcome BackgroundRun::Wait(std::chrono::milliseconds limit) {
  // Braced initializers run in order, so the process has been waited for before its output is
  // read.
  Outcome outcome{.ExitCode = process_->Wait(limit), .Stdout = process_->Stdout(), .Log = process_->Stderr()};
  ReadMessages(outcome);
  return outcome;
}

Terraform::Terraform(std::string_view source, const std::filesystem::path& executable) : source_(source) {
  // "test/probe" gives "probe". Without a slash rfind returns npos, and adding 1 wraps to 0, which
  // keeps the whole text.
  const std::string name = source_.substr(source_.rfind('/') + 1);
  for (const char* folder : {"plugins", "tmp"}) std::filesystem::create_directory(folder_ / folder);
  // A relative target would be looked up from the plugins folder, so the path is made absolute
  // first. canonical throws if the executable does not exist. The link's name is the one that
  // Terraform looks for in an override folder.
  std::filesystem::create_symlink(std::filesystem::canonical(executable),
                                  folder_ / ("plugins/terraform-provider-" + name));
  Write("cli.tfrc", "provider_installation {\n  dev_overrides {\n    \"" + source_ + "\" = \"" +
                        (folder_ / "plugins").string() + "\"\n  }\n}\n");
  Write("versions.tf",
        "terraform {\n  required_providers {\n    " + name + " = { source = \"" + source_ + "\" }\n  }\n}\n");

  Env = {{"HOME", Folder()},
         {"TMPDIR", folder_ / "tmp"},
         {"TF_CLI_CONFIG_FILE", folder_ / "cli.tfrc"},
         {"TF_INPUT", "0"},
         {"CHECKPOINT_DISABLE", "1"}};
  for (const char* inherited : {"PATH", "ASAN_OPTIONS", "UBSAN_OPTIONS"}) {
    // A variable that is not set stays absent instead of being passed on as empty.
    if (const char* value = std::getenv(inherited)) Env[inherited] = value;
  }
}

BackgroundRun Terraform::Start(Arguments arguments) const {
  arguments.insert(arguments.begin(), "terraform");
  try {
    return BackgroundRun(std::make_unique<Process>(std::move(arguments), Env, Folder()));
  } catch (const std::system_error& error) {
    throw std::runtime_error(std::string(error.what()) + ". The tests need Terraform on the PATH.");
  }
}

Outcome Terraform::Validate() const {
  Outcome outcome = Run({"validate", "-json"});
  // Terraform prints this report for an invalid configuration too, so it is parsed whatever the
  // exit code.
  const json report = json::parse(outcome.Stdout);
  for (const json& diagnostic : report.at("diagnostics")) AddDiagnostic(diagnostic, outcome);
  return outcome;
}

Outcome Terraform::Plan(const Arguments& more) const { return Run(Joined({"plan", "-json"}, more)); }

BackgroundRun Terraform::StartApply(const Arguments& more) const {
  return Start(Joined({"apply", "-json", "-auto-approve"}, more));
}

Outcome Terraform::Import(std::string_view address, std::string_view id) const {
  return Run({"import", "-no-color", std::string(address), std::string(id)});
}

Outcome Terraform::PlanImport(std::string_view address, std::string_view id) const {
  Write("import.tf", "import {\n  to = " + std::string(address) + "\n  id = " + json(id).dump() + "\n}\n");
  Outcome outcome = Plan();
  // The block must not stay behind, or later plans and applies in this folder would import as
  // well.
  std::filesystem::remove(folder_ / "import.tf");
  return outcome;
}

json Terraform::Changes(std::string_view plan_file) const {
  json plan = Document(Run({"show", "-json", std::string(plan_file)}));
  json changes = json::object();
  for (const json& entry : plan["resource_changes"]) changes[entry.value("address", "")] = entry.at("change");
  return changes;
}

json Terraform::Schema() const {
  // Terraform lists providers by full address, and a source without a host belongs to its default
  // registry.
  return Document(Run({"providers", "schema", "-json"})).at("provider_schemas").at("registry.terraform.io/" + source_);
}

json Terraform::ReadState() const {
  const std::string text = ReadText(folder_ / kStateFile);
  if (!text.empty()) return json::parse(text);
  // With no state yet, this empty one lets the callers look up or add resources without a special
  // case.
  return {{"version", 4}, {"serial", 1}, {"lineage", "test"}, {"resources", json::array()}};
}

void Terraform::WriteState(const json& state) const { Write(kStateFile, state.dump()); }

json Terraform::Instance(std::string_view address) const {
  const json state = ReadState();
  for (const json& resource : state.at("resources")) {
    for (const json& instance : resource.at("instances")) {
      if (AddressOf(resource) + IndexOf(instance) == address) return instance;
    }
  }
  return nullptr;
}

// On a null instance the non-const operator[] makes an object with a null member, so a missing
// resource gives null and does not throw. Output relies on the same.
json Terraform::State(std::string_view address) const { return Instance(address)["attributes"]; }

json Terraform::Output(std::string_view name) const { return ReadState()["outputs"][std::string(name)]["value"]; }

void Terraform::Seed(std::string_view address, const json& attributes, int schema_version) const {
  // An older entry goes first, so that the state does not hold two resources with one address.
  Forget(address);
  const size_t dot = address.find('.');
  json state = ReadState();
  state["resources"].push_back(
      {{"mode", "managed"},
       {"type", address.substr(0, dot)},
       {"name", address.substr(dot + 1)},
       {"provider", "provider[\"registry.terraform.io/" + source_ + "\"]"},
       {"instances", json::array({{{"schema_version", schema_version}, {"attributes", attributes}}})}});
  WriteState(state);
}

void Terraform::Forget(std::string_view address) const {
  json state = ReadState();
  std::erase_if(state["resources"].get_ref<json::array_t&>(),
                [&](const json& resource) { return AddressOf(resource) == address; });
  WriteState(state);
}

}  // namespace orbisk::test
