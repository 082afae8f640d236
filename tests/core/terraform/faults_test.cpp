#include "tests/core/terraform/notes_fixture.h"

namespace orbisk::test {
namespace {

using testing::Not;
using testing::SizeIs;

struct Trouble {
  std::string name;
  Fault fault;
  std::string message;
};

void PrintTo(const Trouble& trouble, std::ostream* out) { *out << trouble.name; }

class Faults : public NotesTest, public testing::WithParamInterface<Trouble> {
 protected:
  static std::string Note(const std::string& text) {
    return R"(
      resource "orbisk_note" "it" {
        name = "diary"
        text = ")" +
           text + R"("
        timeouts { default = "3s" }
      }
    )";
  }

  // Every time, because a read is repeated when a kept connection turns out to be closed.
  void BreakOnly(std::string_view pattern) {
    sandbox.ClearFaults();
    sandbox.Inject(pattern, Fault(GetParam().fault).Always());
  }

  static auto Explains() { return HasError(GetParam().message); }
};

TEST_P(Faults, AreExplainedAndCostNoState) {
  // The note exists, so it must be in state although the read that ends its creation fails.
  BreakOnly("GET /notes/diary");
  EXPECT_THAT(ApplyFails(Note("first")), Explains());
  EXPECT_TRUE(Tainted("orbisk_note.it"));
  sandbox.ClearFaults();
  ApplyOnly(Note("first"));
  const json before = State("orbisk_note.it");

  BreakOnly("GET /notes/diary");
  EXPECT_THAT(ApplyFails(Note("second")), Explains());
  EXPECT_EQ(State("orbisk_note.it"), before);

  BreakOnly("PUT /notes/diary");
  EXPECT_THAT(ApplyFails(Note("second")), Explains());
  EXPECT_EQ(State("orbisk_note.it"), before);

  sandbox.ClearFaults();
  ApplyOnly(Note("second"));
  EXPECT_EQ(notes["diary"]["text"], "second");

  BreakOnly("DELETE /notes/diary");
  EXPECT_THAT(DestroyFails(), Explains());
  EXPECT_EQ(State("orbisk_note.it")["text"], "second");
}

INSTANTIATE_TEST_SUITE_P(
    Sandbox, Faults,
    testing::Values(Trouble{"Status", Fault::Status(503, "come back later"), "Detail: come back later"},
                    Trouble{"HtmlPage", Fault::Html(502, "<h1>A &amp; B are down</h1>"),
                            "Failed to unmarshal error body. Notes API failed. Check details for more information.; "
                            "Type: ; Detail: <h1>A & B are down</h1>"},
                    Trouble{"HtmlPageAsSuccess", Fault::Html(200), "request failed: unmarshaling output"},
                    Trouble{"CutOff", Fault::CutOff(), "the connection closed before the answer was complete"},
                    Trouble{"Dropped", Fault::Drop(), "the connection closed without an answer"},
                    Trouble{"Stall", Fault::Stall(), "context deadline exceeded"}),
    testing::PrintToStringParamName());

using Interruption = NotesTest;

constexpr char kDiary[] = R"(
  resource "orbisk_note" "it" {
    name = "diary"
    text = "first"
  })";

// The creation would otherwise wait a minute, its time-out. The note exists, so it is kept, read back once more after
// the stop, and the next plan has nothing to do.
TEST_F(Interruption, EndsAReadThatStallsAtOnce) {
  sandbox.Inject("GET /notes/diary", Fault::Stall());
  terraform.Configure(kDiary);
  BackgroundRun run = terraform.StartApply();
  sandbox.AwaitRequests("GET /notes/diary");
  const auto interrupted = std::chrono::steady_clock::now();
  run.Interrupt();
  const Outcome outcome = run.Wait();
  EXPECT_LT(std::chrono::steady_clock::now() - interrupted, std::chrono::seconds(10));
  EXPECT_THAT(outcome.Diagnostics, HasError("execution halted")) << outcome;
  EXPECT_THAT(outcome.Diagnostics, Not(HasWarning("Creation interrupted"))) << outcome;
  EXPECT_FALSE(Tainted("orbisk_note.it"));
  EXPECT_EQ(State("orbisk_note.it")["text"], "first");
  ExpectEmptyPlan(kDiary);
  EXPECT_THAT(sandbox.Requests("POST /notes"), SizeIs(1));
}

// The platform may have made the change, and its answer tells what it made. What follows it ends at once, but for the
// read of what was made; where that fails too, the note is kept as planned, and the next plan reads it.
TEST_F(Interruption, LetsAChangeThatWasSentFinish) {
  sandbox.Inject("POST /notes", Fault::Delay(std::chrono::seconds(2)));
  sandbox.Inject("GET /notes/diary", Fault::Status(503, "come back later"));
  terraform.Configure(kDiary);
  BackgroundRun run = terraform.StartApply();
  sandbox.AwaitRequests("POST /notes");
  run.Interrupt();
  const Outcome outcome = run.Wait();
  EXPECT_THAT(outcome.Diagnostics, HasWarning("Creation interrupted")) << outcome;
  EXPECT_FALSE(Tainted("orbisk_note.it"));
  EXPECT_EQ(State("orbisk_note.it")["id"], "diary");
  ExpectEmptyPlan(kDiary);
  EXPECT_THAT(sandbox.Requests("POST /notes"), SizeIs(1));
}

}  // namespace
}  // namespace orbisk::test
