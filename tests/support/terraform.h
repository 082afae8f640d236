// Drives the real Terraform in a temporary workspace. Use an object from one thread at a time.
//
// A command that fails is a result like any other; trouble with the workspace itself, or a missing Terraform, throws.
// Every method that gives an Outcome costs one command.
#pragma once

#include <chrono>
#include <filesystem>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/json.h"
#include "tests/support/process.h"

namespace orbisk::test {

struct Diagnostic {
  std::string Severity;  // "error" or "warning"
  std::string Summary;
  std::string Detail;
  std::string Address;  // Of the resource, if any.
  std::string Code;     // The line of configuration that it points at, if any.
};

// By address: "create", "update", "replace", "delete", "read" or "import". What stays as it is has no entry.
using Actions = std::map<std::string, std::string>;

// What one command did.
struct Outcome {
  int ExitCode = 0;
  std::vector<Diagnostic> Diagnostics;
  Actions Planned;
  std::string Stdout;
  std::string Log;  // Standard error: the log, when TF_LOG is set.

  bool Succeeded() const { return ExitCode == 0; }
};

std::ostream& operator<<(std::ostream& out, const Diagnostic& diagnostic);
std::ostream& operator<<(std::ostream& out, const Outcome& outcome);

// A command under way. It is killed if the object ends first.
class BackgroundRun {
 public:
  explicit BackgroundRun(std::unique_ptr<Process> process) : process_(std::move(process)) {}

  void Interrupt() const { process_->Interrupt(); }  // Ctrl-C
  Outcome Wait(std::chrono::milliseconds limit = std::chrono::minutes(5));

 private:
  std::unique_ptr<Process> process_;
};

class Terraform {
 public:
  using Arguments = std::vector<std::string>;

  // `source` is the provider's address, such as "test/probe"; its last word is its name in configurations.
  Terraform(std::string_view source, const std::filesystem::path& executable);

  // All that Terraform and the provider see: nothing is inherited but PATH and the sanitizers' options. HOME is the
  // workspace, and TMPDIR is its folder "tmp".
  Environment Env;

  const std::filesystem::path& Folder() const { return folder_.Path(); }

  // Replaces the configuration. The required_providers block is supplied.
  void Configure(std::string_view config) const { Write("main.tf", config); }
  // Any other file, by its path within the workspace.
  void Write(std::string_view name, std::string_view text) const { WriteText(folder_ / name, text); }

  Outcome Validate() const;
  Outcome Plan(const Arguments& more = {}) const;
  Outcome Apply(const Arguments& more = {}) const { return StartApply(more).Wait(); }
  Outcome Destroy() const { return Apply({"-destroy"}); }
  BackgroundRun StartApply(const Arguments& more = {}) const;

  // Imports and changes nothing else. Terraform gives this command's diagnostics only as prose, in Log.
  Outcome Import(std::string_view address, std::string_view id) const;
  // Plans with an import block, which stores nothing and gives diagnostics.
  Outcome PlanImport(std::string_view address, std::string_view id) const;

  Outcome Run(const Arguments& arguments) const { return Start(arguments).Wait(); }
  BackgroundRun Start(Arguments arguments) const;

  // By address, the "change" objects (actions, before, after, after_unknown) of a plan saved with -out. One command.
  json Changes(std::string_view plan_file) const;
  // The provider's entry of `providers schema -json`. One command.
  json Schema() const;

  // These work on the state file and cost no command. An address reads "type.name", "data.type.name", "type.name[0]"
  // or `type.name["key"]`; what is not there is null.
  json State(std::string_view address) const;     // The attributes.
  json Instance(std::string_view address) const;  // The attributes with "status", "schema_version" and the rest.
  json Output(std::string_view name) const;
  // Stores the resource "type.name" as an earlier run might have.
  void Seed(std::string_view address, const json& attributes, int schema_version = 0) const;
  // Takes the resource "type.name" out of the state, if it is there.
  void Forget(std::string_view address) const;

 private:
  json ReadState() const;
  void WriteState(const json& state) const;

  TemporaryFolder folder_;
  std::string source_;
};

}  // namespace orbisk::test
