/*
 * Drives Terraform through one step at a time and turns an unexpected result into a test failure
 * at the line of the test that asked for the step. The steps that take a configuration write it
 * first, run a command, and pass the outcome to a check that either hands it back or throws. The
 * configuration and the state stay in the shared `terraform` object, so a later step such as
 * Destroy works on what the earlier ones left. The caller's location is handed down through every
 * helper, since a default argument evaluated in here would name this file instead.
 */
#include "tests/support/product/fixture.h"

#include <fmt/format.h>

#include <algorithm>

#include "tests/support/files.h"

namespace orbisk::test {
namespace {

// The exception ends the test without a second report.
[[noreturn]] void Fail(const std::source_location& caller, const std::string& message) {
  const int line = static_cast<int>(caller.line());
  ADD_FAILURE_AT(caller.file_name(), line) << message;
  throw testing::AssertionException({testing::TestPartResult::kFatalFailure, caller.file_name(), line, ""});
}

Outcome Succeeded(Outcome outcome, const std::source_location& caller) {
  if (!outcome.Succeeded()) Fail(caller, testing::PrintToString(outcome));
  return outcome;
}

// How Terraform words a provider's misbehaviour.
bool BlamesProvider(const Diagnostic& diagnostic) {
  constexpr std::string_view kBeginnings[] = {"Provider produced", "Provider returned", "Plugin did not respond",
                                              "Plugin error", "Failed to load plugin schemas"};
  return std::ranges::any_of(kBeginnings, [&](std::string_view text) { return diagnostic.Summary.starts_with(text); });
}

Diagnostics Failed(const Outcome& outcome, const std::source_location& caller) {
  // An error counts only if Terraform does not blame the provider for it, so a crash cannot pass
  // for the refusal that a test expects.
  if (outcome.Succeeded() || std::ranges::any_of(outcome.Diagnostics, BlamesProvider)) {
    Fail(caller, "Expected an error from the provider, but " + testing::PrintToString(outcome));
  }
  return outcome.Diagnostics;
}

void ExpectNoChanges(const Terraform& terraform, const std::source_location& caller) {
  // With -detailed-exitcode, Terraform exits with 0 for an empty plan, 1 for an error and 2 for a
  // plan with changes.
  constexpr int kChangesPresent = 2;
  const Outcome outcome = terraform.Plan({"-detailed-exitcode"});
  if (outcome.ExitCode == kChangesPresent) {
    // Planned a second time in the form meant for people, to show in the failure what would
    // change.
    Fail(caller, "The plan is not empty:\n" + terraform.Run({"plan", "-no-color", "-compact-warnings"}).Stdout);
  }
  if (!outcome.Succeeded()) Fail(caller, "The plan that should be empty failed. " + testing::PrintToString(outcome));
}

// The lines that hold the text, each as its start, which says who wrote it, and the text with a little on either side.
std::vector<std::string> LinesHolding(std::string_view log, std::string_view text) {
  constexpr size_t kAround = 80;
  std::vector<std::string> lines;
  // The search goes on from the end of the line, so a line that holds the text twice is given
  // once. On a last line without a newline, the inner find gives npos, and the search from there
  // ends the loop.
  for (size_t at = log.find(text); at != log.npos; at = log.find(text, log.find('\n', at))) {
    const size_t line = log.rfind('\n', at) + 1;  // Zero when there is none before it.
    const size_t from = std::max(line, at > kAround ? at - kAround : 0);
    const size_t to = std::min(log.find('\n', at), at + text.size() + kAround);
    // For a text 300 characters into its line, the start is characters 0 to 160, then comes " ...
    // ", then the line from 220 on. At 200 characters in, the start reaches 120, where the rest
    // begins, so the two join without a mark.
    std::string shown(log.substr(line, std::min(from - line, 2 * kAround)));
    lines.push_back(shown.append(from > line + shown.size() ? " ... " : "").append(log.substr(from, to - from)));
  }
  return lines;
}

}  // namespace

ProductTest::ProductTest() : terraform("orbisk/orbisk", kProviderUnderTest) { terraform.Env.merge(sandbox.Env()); }

ProductTest::~ProductTest() {
  // Reported without a throw, because this is a destructor; each complaint becomes a failure of
  // its own.
  for (const std::string& complaint : sandbox.TakeComplaints()) ADD_FAILURE() << "The sandbox complains: " << complaint;
}

Outcome ProductTest::Apply(std::string_view config, Caller caller) {
  Outcome outcome = ApplyOnly(config, caller);
  ExpectNoChanges(terraform, caller);
  return outcome;
}

Outcome ProductTest::ApplyOnly(std::string_view config, Caller caller) {
  terraform.Configure(config);
  return Succeeded(terraform.Apply(), caller);
}

Actions ProductTest::Plan(std::string_view config, Caller caller) { return PlanOutcome(config, caller).Planned; }

Outcome ProductTest::PlanOutcome(std::string_view config, Caller caller) {
  terraform.Configure(config);
  return Succeeded(terraform.Plan(), caller);
}

void ProductTest::ExpectEmptyPlan(std::string_view config, Caller caller) {
  terraform.Configure(config);
  ExpectNoChanges(terraform, caller);
}

Outcome ProductTest::Destroy(Caller caller) { return Succeeded(terraform.Destroy(), caller); }

void ProductTest::Import(std::string_view config, std::string_view address, std::string_view id, Caller caller) {
  ImportOnly(config, address, id, caller);
  ExpectNoChanges(terraform, caller);
}

void ProductTest::ImportOnly(std::string_view config, std::string_view address, std::string_view id, Caller caller) {
  terraform.Configure(config);
  // Terraform refuses to import to an address that its state already holds, so the resource is
  // forgotten first.
  terraform.Forget(address);
  Succeeded(terraform.Import(address, id), caller);
}

// The secrets are looked for in the state as well as in the logs, because a log without them
// proves nothing if the provider never had them.
void ProductTest::ExpectNoSecretInTrace(std::string_view config, const std::vector<std::string>& secrets,
                                        Caller caller) {
  const auto credential = [&](const char* name) { return terraform.Env.at(std::string("ORBISK_") + name); };
  const std::string provider = fmt::format(R"(
    provider "orbisk" {{
      config {{
        host          = "{}"
        client_token  = "{}"
        client_secret = "{}"
        access_token  = "{}"
      }}
    }})",
                                           credential("HOST"), credential("CLIENT_TOKEN"), credential("CLIENT_SECRET"),
                                           credential("ACCESS_TOKEN"));
  terraform.Env["TF_LOG"] = "trace";
  terraform.Env["ORBISK_HTTP_TRACE_ENABLED"] = "true";
  std::string logs = ApplyOnly(provider + std::string(config), caller).Log;
  // Read between the apply and the destroy, since the destroy takes the resources out of the
  // state.
  const std::string state = ReadText(terraform.Folder() / "terraform.tfstate");
  logs += Succeeded(terraform.Plan(), caller).Log;
  logs += Destroy(caller).Log;
  // Later commands of the same test run without the trace again.
  terraform.Env.erase("TF_LOG");
  terraform.Env.erase("ORBISK_HTTP_TRACE_ENABLED");
  const int line = static_cast<int>(caller.line());
  for (const std::string& secret : secrets) {
    if (!state.contains(secret)) ADD_FAILURE_AT(caller.file_name(), line) << "The state lacks the secret " << secret;
  }
  std::vector<std::string> kept = secrets;
  // The credentials are looked for in the logs alone; the check of the state above covers just the
  // secrets that the test gave.
  for (const char* name : {"CLIENT_TOKEN", "CLIENT_SECRET", "ACCESS_TOKEN"}) kept.push_back(credential(name));
  for (const std::string& secret : kept) {
    const std::vector<std::string> lines = LinesHolding(logs, secret);
    if (!lines.empty()) {
      // This failure does not end the test, so one run shows every secret that leaked.
      ADD_FAILURE_AT(caller.file_name(), line) << "The log shows " << secret << ":\n" << testing::PrintToString(lines);
    }
  }
}

Diagnostics ProductTest::ApplyFails(std::string_view config, Caller caller) {
  terraform.Configure(config);
  return Failed(terraform.Apply(), caller);
}

Diagnostics ProductTest::PlanFails(std::string_view config, Caller caller) {
  terraform.Configure(config);
  return Failed(terraform.Plan(), caller);
}

Diagnostics ProductTest::DestroyFails(Caller caller) { return Failed(terraform.Destroy(), caller); }

Diagnostics ProductTest::ImportFails(std::string_view config, std::string_view address, std::string_view id,
                                     Caller caller) {
  terraform.Configure(config);
  terraform.Forget(address);
  return Failed(terraform.PlanImport(address, id), caller);
}

}  // namespace orbisk::test
