// The fixture of tests that go through Terraform, the provider under test and the sandbox.
//
//   class DnsRecord : public ProductTest {
//    protected:
//     Dns dns{sandbox};
//   };
//
// A step that goes otherwise than its name says fails the test at the caller's line, and ends it. At the end, so does
// any complaint of the sandbox that the test has not taken. For the rest, such as Ctrl-C, a seeded state, the
// environment or the log, use `terraform` itself.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <source_location>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/product/matchers.h"
#include "tests/support/sandbox/sandbox.h"
#include "tests/support/terraform.h"

namespace orbisk::test {

// Defined for each test executable by orbisk_terraform_test.
extern const char* const kProviderUnderTest;

class ProductTest : public testing::Test {
 protected:
  using Caller = std::source_location;

  ProductTest();
  ~ProductTest() override;

  // Also expects the next plan to be empty: two commands.
  Outcome Apply(std::string_view config, Caller caller = Caller::current());
  // One command: for a set-up, for data sources, or where the next plan is not meant to be empty.
  Outcome ApplyOnly(std::string_view config, Caller caller = Caller::current());
  Actions Plan(std::string_view config, Caller caller = Caller::current());
  // The same plan, with its warnings: Planned and Diagnostics.
  Outcome PlanOutcome(std::string_view config, Caller caller = Caller::current());
  void ExpectEmptyPlan(std::string_view config, Caller caller = Caller::current());
  // With the latest configuration.
  Outcome Destroy(Caller caller = Caller::current());
  // Forgets the resource "type.name" if it is in the state, imports it, and expects the next plan to be empty.
  void Import(std::string_view config, std::string_view address, std::string_view id,
              Caller caller = Caller::current());
  void ImportOnly(std::string_view config, std::string_view address, std::string_view id,
                  Caller caller = Caller::current());

  // Each expects the provider's own error: a crash, or a plan or result that Terraform rejects, does not count.
  Diagnostics ApplyFails(std::string_view config, Caller caller = Caller::current());
  Diagnostics PlanFails(std::string_view config, Caller caller = Caller::current());
  Diagnostics DestroyFails(Caller caller = Caller::current());
  Diagnostics ImportFails(std::string_view config, std::string_view address, std::string_view id,
                          Caller caller = Caller::current());

  // Applies the configuration, with the sandbox's credentials in the provider block, then plans it again and destroys
  // it, each under TF_LOG=trace with the HTTP trace on: three commands. Expects that the state held each secret, so
  // that the provider had it at hand, and that no line of any of the logs holds one, nor any of the credentials.
  void ExpectNoSecretInTrace(std::string_view config, const std::vector<std::string>& secrets,
                             Caller caller = Caller::current());

  // Null when there is none. They cost no command.
  json State(std::string_view address) const { return terraform.State(address); }
  json Output(std::string_view name) const { return terraform.Output(name); }
  bool Tainted(std::string_view address) const { return terraform.Instance(address)["status"] == "tainted"; }

  Sandbox sandbox;
  Terraform terraform;  // With the sandbox's credentials in its environment.
};

}  // namespace orbisk::test
