// The server's limits, with the probe under the real Terraform.
#include <gmock/gmock.h>

#include <algorithm>
#include <csignal>

#include "tests/support/terraform.h"
#include "tests/toolkit/server/eventually.h"

namespace orbisk::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Each test calls Define to write what the probe shall do and one resource that uses it, runs
// Terraform in its folder, and then judges by the state, the probe's log or the processes in
// /proc.
class UnderTerraform : public testing::Test {
 protected:
  // Every test also shows that nothing is left behind.
  void TearDown() override {
    EXPECT_TRUE(fs::is_empty(terraform_.Env["TMPDIR"]));
    EXPECT_THAT(RunningProbes(), testing::IsEmpty());
  }

  // The body goes inside the one resource, probe_thing.it. Files that it reads may be written
  // after this call, but before Terraform runs.
  void Define(json definition, const std::string& body) {
    definition["style"] = "plugin";
    terraform_.Write("definition", definition.dump());
    terraform_.Env["PROBE_DEFINITION"] = terraform_.Folder() / "definition";
    terraform_.Env["PROBE_LOG"] = log_;
    terraform_.Configure("resource \"probe_thing\" \"it\" {\n" + body + "\n}\n");
  }

  // Starts creations that get their ID and then block, and returns when all of them do.
  BackgroundRun StartBlockedCreations(int count) {
    Define(R"({"schema":{},"create":[["id","made"],["get_id"],["wait",600]]})"_json,
           "count = " + std::to_string(count));
    // Terraform runs ten operations at a time by default; with those blocked, the rest of two
    // hundred creations would never start.
    BackgroundRun run = terraform_.StartApply({"-parallelism=" + std::to_string(count)});
    // The log must reach exactly count lines, so that no creation is still on its way to its ID
    // when the test goes on.
    EXPECT_TRUE(Eventually([&] { return std::ranges::count(ReadText(log_), '\n') == count; }));
    return run;
  }

  // The folders in /proc of this test's probes, which are the ones that work in its folder.
  std::vector<fs::path> RunningProbes() const {
    std::vector<fs::path> probes;
    // Entries of /proc that are no process, and processes that end during the walk, make
    // equivalent fail; given an error code, it then returns false instead of throwing.
    std::error_code gone;
    for (const fs::path& process : fs::directory_iterator("/proc")) {
      if (!fs::equivalent(process / "exe", PROBE, gone)) continue;
      if (fs::equivalent(process / "cwd", terraform_.Folder(), gone)) probes.push_back(process);
    }
    return probes;
  }

  Terraform terraform_{"test/probe", PROBE};
  // Must stay below terraform_: members are initialized in the order of their declaration, and
  // this one asks it for its folder.
  const fs::path log_ = terraform_.Folder() / "log";
};

TEST_F(UnderTerraform, CtrlCDuringACreateEndsAtOnceWithTheObjectInState) {
  BackgroundRun run = StartBlockedCreations(1);
  run.Interrupt();
  EXPECT_FALSE(run.Wait(2s).Succeeded());
  EXPECT_EQ(terraform_.State("probe_thing.it[0]")["id"], "made");
  EXPECT_FALSE(terraform_.Instance("probe_thing.it[0]").contains("status"));  // Kept, not tainted.
}

TEST_F(UnderTerraform, TwoHundredCallbacksBlockAtOnceAndStopStillGetsThrough) {
  BackgroundRun run = StartBlockedCreations(200);
  run.Interrupt();
  run.Wait(2min);
  for (const std::string index : {"0", "199"})
    EXPECT_EQ(terraform_.State("probe_thing.it[" + index + "]")["id"], "made");
}

TEST_F(UnderTerraform, AProviderWhoseTerraformIsKilledCancelsItsWorkAndEnds) {
  const BackgroundRun run = StartBlockedCreations(1);
  const std::string status = ReadText(RunningProbes().at(0) / "status");
  const std::string label = "PPid:";
  // stoi skips the blank after the label and stops at the end of the line. SIGKILL cannot be
  // caught, so Terraform gets no chance to stop its provider, which has to notice by itself.
  kill(std::stoi(status.substr(status.find(label) + label.size())), SIGKILL);
  EXPECT_TRUE(Eventually([&] { return RunningProbes().empty(); }));
}

TEST_F(UnderTerraform, AValueOfTwentyMegabytesPassesBothWays) {
  const std::string large(20 << 20, 'x');
  Define(R"({"schema":{"text":{"type":"string","flags":"required"}},"create":[["id","1"]]})"_json,
         R"(text = file("large"))");
  terraform_.Write("large", large);
  ASSERT_TRUE(terraform_.Apply().Succeeded());
  // Compared inside EXPECT_TRUE, as EXPECT_EQ would print both texts of 20 MB on a failure.
  EXPECT_TRUE(terraform_.State("probe_thing.it")["text"] == large);
}

TEST_F(UnderTerraform, ASchemaOfSetsNestedFiftyDeepPasses) {
  json block = json::object();
  json value = json::array();
  // Built from the inside out: a round names the block so far and wraps it in a set, so the
  // outermost block has only sub.
  for (int depth = 0; depth < 50; ++depth) {
    block["name"] = {{"type", "string"}, {"flags", "computed"}};
    block = {{"sub", {{"type", "set"}, {"flags", "computed"}, {"block", block}}}};
  }
  // The innermost element is named 0 and holds an empty sub, the outermost is named 7.
  for (int depth = 0; depth < 8; ++depth) value = json::array({{{"name", std::to_string(depth)}, {"sub", value}}});
  Define({{"schema", block}, {"create", json::array({json::array({"id", "1"}), json::array({"set", "sub", value})})}},
         "");

  ASSERT_TRUE(terraform_.Apply().Succeeded());
  EXPECT_EQ(terraform_.State("probe_thing.it")["sub"], value);
  const Outcome again = terraform_.Plan();
  EXPECT_TRUE(again.Succeeded() && again.Planned.empty()) << again;
}

TEST_F(UnderTerraform, NumbersComeBackAsTheUserWroteThem) {
  // 18446744073709551617 is 2^64 + 1, which neither a 64-bit integer nor a double can hold.
  Define(
      R"({"schema":{"numbers":{"type":"list","flags":"required","of":{"type":"float"}}},"create":[["id","1"]]})"_json,
      "numbers = [0.1, 0.5, -300, 18446744073709551617, 1 / 3]");
  terraform_.Write("output.tf", R"(output "all" { value = join(" ", probe_thing.it.numbers) })");
  ASSERT_TRUE(terraform_.Apply().Succeeded());
  EXPECT_THAT(terraform_.Output("all").get<std::string>(),
              testing::StartsWith("0.1 0.5 -300 18446744073709551617 0.3333333333333333333333333333"));
  const Outcome again = terraform_.Plan();
  EXPECT_TRUE(again.Succeeded() && again.Planned.empty()) << again;
}

}  // namespace
}  // namespace orbisk::test
