// A platform that fails every read, as it does while it is down: every type's example is applied, and then each plan
// and destroy stops at the reads, whose words say what gets past them. The next plan goes on once the platform answers
// again; before then `terraform destroy -target=<its address> -refresh=false` destroys an object whose destroy reads
// nothing, and for one whose destroy reads it too, which fails as long as the platform does, `terraform state rm`
// lets it go.
#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>

#include "core/front_ends.h"
#include "tests/products/examples.h"
#include "tests/support/product/fixture.h"
#include "tests/support/sandbox/program/every_product.h"

namespace orbisk::test {
namespace {

using testing::AnyOf;
using testing::EndsWith;
using testing::Field;
using testing::IsEmpty;
using testing::Not;

// The types whose example stores nothing that a plan reads from the platform, with the reason.
const std::map<std::string_view, std::string_view> kReadingNothing = {};

// Every resource type that has an example.
std::vector<std::string> Types() {
  std::vector<std::string> types;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(ORBISK_EXAMPLES_DIR) / "resources")) {
    const std::string type = entry.path().filename().string();
    if (!kReadingNothing.contains(type)) types.push_back(type);
  }
  std::ranges::sort(types);
  return types;
}

// Whether the diagnostic is of a data source, whose reads store nothing: a destroy reads none of them.
bool OfADataSource(const Diagnostic& diagnostic) { return diagnostic.Address.starts_with("data."); }

// A read that the platform failed, whose detail ends with the way past it.
testing::Matcher<const Diagnostic&> Unanswered() {
  return AllOf(Field(&Diagnostic::Severity, "error"),
               Field(&Diagnostic::Detail, AnyOf(EndsWith(std::string(kPlatformFailedToAnswer)),
                                                EndsWith(std::string(kPlatformFailedToAnswerItsDestroyToo)))));
}

class APlatformThatFails : public ProductTest, public testing::WithParamInterface<std::string> {
 protected:
  APlatformThatFails() {
    platform.AddWhatTheExamplesName();
    terraform.Env["DNS_ZONE_SKIP_DELETE"] = "1";  // Otherwise a zone's destroy always fails, as its words say.
  }

  // The errors of the stored objects' reads.
  static std::vector<Diagnostic> OfObjects(const Diagnostics& diagnostics) {
    std::vector<Diagnostic> found;
    for (const Diagnostic& diagnostic : diagnostics) {
      if (diagnostic.Severity == "error" && !OfADataSource(diagnostic)) found.push_back(diagnostic);
    }
    return found;
  }

  void FailEveryRead() { sandbox.Inject("GET /**", Fault::Status(503, "service unavailable").Always()); }

  EveryProduct platform{sandbox};
};

// The configuration with each value that it takes from a data source written out as the state holds it: a data
// source whose read fails would keep Terraform from reading what depends on it.
std::string WithoutDataReferences(const std::string& config, const Terraform& terraform) {
  static const std::regex kReference(R"(data\.(\w+)\.(\w+)\.(\w+))");
  std::string written;
  auto from = config.cbegin();
  for (std::sregex_iterator found(config.begin(), config.end(), kReference), end; found != end; ++found) {
    const json value =
        terraform.State(fmt::format("data.{}.{}", (*found)[1].str(), (*found)[2].str()))[(*found)[3].str()];
    written.append(from, (*found)[0].first).append(value.dump());
    from = (*found)[0].second;
  }
  return written.append(from, config.cend());
}

TEST_P(APlatformThatFails, StopsEveryPlanWithTheWayPastIt) {
  const std::string example = Example(GetParam(), terraform);
  Apply(example);
  const std::string config = WithoutDataReferences(example, terraform);
  ExpectEmptyPlan(config);

  FailEveryRead();
  const std::vector<Diagnostic> planned = OfObjects(PlanFails(config));
  ASSERT_THAT(planned, Not(IsEmpty()));
  for (const Diagnostic& diagnostic : planned) EXPECT_THAT(diagnostic, Unanswered());
  EXPECT_FALSE(terraform.Destroy().Succeeded());

  // Once the platform answers, the next plan goes on.
  sandbox.ClearFaults();
  ExpectEmptyPlan(config);

  // Before then, each object as its words say: the destroy of the object alone, or of the state's hold on it.
  FailEveryRead();
  Actions made_again;
  // A new object's own plan may read the platform too, and its words say what gets past that.
  const auto unanswered = [&made_again](const Diagnostics& diagnostics) {
    std::vector<Diagnostic> reads;
    for (const Diagnostic& diagnostic : OfObjects(diagnostics)) {
      if (!made_again.contains(diagnostic.Address)) reads.push_back(diagnostic);
    }
    return reads;
  };
  for (std::vector<Diagnostic> failed = unanswered(terraform.Plan().Diagnostics); !failed.empty();
       failed = unanswered(terraform.Plan().Diagnostics)) {
    for (const Diagnostic& diagnostic : failed) {
      ASSERT_THAT(diagnostic, Unanswered());
      const std::string target = "-target=" + diagnostic.Address;
      const Outcome destroyed =
          terraform.Run({"apply", "-destroy", "-auto-approve", "-json", "-refresh=false", target});
      if (diagnostic.Detail.ends_with(kPlatformFailedToAnswer)) {
        ASSERT_TRUE(destroyed.Succeeded()) << diagnostic.Address << destroyed;
      } else {
        ASSERT_FALSE(destroyed.Succeeded()) << diagnostic.Address << destroyed;
        const Outcome removed = terraform.Run({"state", "rm", diagnostic.Address});
        ASSERT_TRUE(removed.Succeeded()) << removed;
      }
      ASSERT_TRUE(State(diagnostic.Address).is_null()) << diagnostic.Address;
      ASSERT_TRUE(made_again.emplace(diagnostic.Address, "create").second) << diagnostic.Address;
    }
  }
  sandbox.ClearFaults();
  const Actions planned_again = Plan(config);
  for (const auto& [address, made] : made_again) EXPECT_EQ(planned_again.at(address), made) << address;
}

INSTANTIATE_TEST_SUITE_P(EveryType, APlatformThatFails, testing::ValuesIn(Types()),
                         [](const testing::TestParamInfo<std::string>& row) { return row.param; });

}  // namespace
}  // namespace orbisk::test
