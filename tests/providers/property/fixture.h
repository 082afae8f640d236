// The fixture of the delivery-configuration tests.
#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/product/fixture.h"
#include "tests/support/sandbox/propctl/propctl.h"

namespace orbisk::test {

// The attributes that place a resource in the seeded account, without their prefixes.
inline constexpr char kScope[] = R"(
  contract_id = "1-ABC"
  group_id    = "10"
)";

class PropertyTest : public ProductTest {
 protected:
  // The writes since the last call, as in "PUT /properties/prp_1/versions/1/rules".
  std::vector<std::string> TakeWrites() {
    constexpr std::string_view kRoot = "/propctl/v1";
    std::vector<std::string> writes;
    for (const Request& request : sandbox.Writes()) {
      const std::string path = request.Path();
      writes.push_back(request.Method + " " + path.substr(path.starts_with(kRoot) ? kRoot.size() : 0));
    }
    sandbox.ClearRequests();
    return writes;
  }

  // A change that the object cannot take in place: its reason as the update gives it, and the way out.
  struct Refusal {
    std::string Reason;
    std::string WayOut;
  };

  // The plan shows the update of the resource at the address, with a warning of each refusal and nothing else; the
  // apply refuses each in its own words, with the same way out, sends nothing and leaves the state as it was.
  void ExpectRefusedByTheApply(std::string_view config, const std::string& address,
                               const std::vector<Refusal>& refusals, Caller caller = Caller::current()) {
    const testing::ScopedTrace trace(caller.file_name(), static_cast<int>(caller.line()), "refused here");
    const json before = State(address);
    std::vector<testing::Matcher<const Diagnostic&>> warnings, errors;
    for (const auto& [reason, way_out] : refusals) {
      warnings.push_back(Told("warning", "The apply will refuse this change: " + reason, way_out));
      errors.push_back(Told("error", reason, way_out));
    }
    TakeWrites();
    const Outcome plan = PlanOutcome(config, caller);
    EXPECT_EQ(plan.Planned, (Actions{{address, "update"}}));
    EXPECT_THAT(plan.Diagnostics, testing::UnorderedElementsAreArray(warnings));
    Diagnostics refused = ApplyFails(config, caller);
    std::erase_if(refused, [](const Diagnostic& told) { return told.Severity != "error"; });
    EXPECT_THAT(refused, testing::UnorderedElementsAreArray(errors));
    EXPECT_THAT(TakeWrites(), testing::IsEmpty());
    EXPECT_EQ(State(address), before);
  }

  Propctl platform{sandbox};

 private:
  static testing::Matcher<const Diagnostic&> Told(const std::string& severity, const std::string& summary,
                                                  const std::string& detail) {
    return testing::AllOf(testing::Field("severity", &Diagnostic::Severity, severity),
                          testing::Field("summary", &Diagnostic::Summary, summary),
                          testing::Field("detail", &Diagnostic::Detail, detail));
  }
};

}  // namespace orbisk::test
