#include "tests/support/product/fixture.h"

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
  if (outcome.Succeeded() || std::ranges::any_of(outcome.Diagnostics, BlamesProvider)) {
    Fail(caller, "Expected an error from the provider, but " + testing::PrintToString(outcome));
  }
  return outcome.Diagnostics;
}

void ExpectNoChanges(const Terraform& terraform, const std::source_location& caller) {
  constexpr int kChangesPresent = 2;
  const Outcome outcome = terraform.Plan({"-detailed-exitcode"});
  if (outcome.ExitCode == kChangesPresent) {
    Fail(caller, "The plan is not empty:\n" + terraform.Run({"plan", "-no-color", "-compact-warnings"}).Stdout);
  }
  if (!outcome.Succeeded()) Fail(caller, "The plan that should be empty failed. " + testing::PrintToString(outcome));
}

}  // namespace

ProductTest::ProductTest() : terraform("orbisk/orbisk", kProviderUnderTest) { terraform.Env.merge(sandbox.Env()); }

ProductTest::~ProductTest() {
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

Actions ProductTest::Plan(std::string_view config, Caller caller) {
  terraform.Configure(config);
  return Succeeded(terraform.Plan(), caller).Planned;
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
  terraform.Forget(address);
  Succeeded(terraform.Import(address, id), caller);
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
