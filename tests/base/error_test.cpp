/*
 * Tests Error and Result together: how an error keeps its sentinels, records, titles and attribute
 * while it is wrapped, and how a Result passes a failure on or panics. Half and Quarter supply a
 * small chain of calls that can fail at either step. PanicOf turns a panic into its text so that
 * it can be compared.
 */
#include <gmock/gmock.h>

#include <stdexcept>

#include "base/result.h"

namespace orbisk {
namespace {

constexpr Sentinel ErrMissing{"missing"};
// Has the same text as ErrMissing on purpose: sentinels must be matched by identity, not by what
// they say.
constexpr Sentinel ErrAlsoMissing{"missing"};

// A sentinel that carries more than its text.
struct NamedSentinel : Sentinel {
  constexpr NamedSentinel(std::string_view name, std::string_view text) : Sentinel(text), name(name) {}
  std::string_view name;
};
constexpr NamedSentinel ErrNamed{"GetThing", "no thing"};

struct Problem {
  int status;

  std::string Text() const { return fmt::format("status {}", status); }
  // Error::Is consults this for a record it holds, so a status of 404 matches ErrMissing without
  // that sentinel having been wrapped.
  bool Is(const Error& target) const { return status == 404 && target.Is(ErrMissing); }
};

Result<int> Half(int number) {
  if (number % 2 != 0) return Errorf("{}: half of {}", ErrMissing, number);
  return number / 2;
}

Result<std::string> Quarter(int number) {
  // TRY returns from Quarter on failure. Wrap puts its context in front of the text, whereas
  // Titled makes it the summary and moves the earlier text to the detail. So 3 fails here, 6 gives
  // 3 and fails in the second step, and 8 gives 4 and then "2".
  const int half = TRY(Half(number).Wrap("first step of {}", number));
  return std::to_string(TRY(Half(half).Titled("Second step")));
}

TEST(Error, WrapsErrorArgumentsButNotTheirTexts) {
  EXPECT_TRUE(Errorf("outer: {}", Errorf("{}: key", ErrMissing)).Is(ErrMissing));
  // Text() passes a mere string, so the message reads the same but the link to the sentinel is
  // lost.
  EXPECT_FALSE(Errorf("{}: key", ErrMissing.Text()).Is(ErrMissing));
  EXPECT_FALSE(Error(ErrMissing).Is(ErrAlsoMissing));

  const Error named = Errorf("{}: {}", ErrNamed, 1);
  EXPECT_EQ(named.Text(), "no thing: 1");
  EXPECT_TRUE(named.Is(ErrNamed) && !named.Is(ErrMissing));
}

TEST(Error, FindsRecordsAndAsksThemWhatTheyMatch) {
  const Error gone = Errorf("reading: {}", Error::Of(Problem{404}));
  EXPECT_EQ(gone.Text(), "reading: status 404");
  EXPECT_EQ(gone.As<Problem>()->status, 404);
  EXPECT_TRUE(gone.Is(ErrMissing));
  EXPECT_FALSE(Error::Of(Problem{500}).Is(ErrMissing));
  EXPECT_EQ(Error("plain").As<Problem>(), nullptr);

  struct Progress {
    int done;
    std::string Text() const { return "interrupted"; }
  };
  // The text comes from the Progress record alone; the causes in braces do not show in it, but Is
  // and As still find them.
  const Error interrupted = Error::Of(Progress{3}, {gone});
  EXPECT_EQ(interrupted.Text(), "interrupted");
  EXPECT_EQ(interrupted.As<Progress>()->done, 3);
  EXPECT_EQ(interrupted.As<Problem>()->status, 404);
  EXPECT_TRUE(interrupted.Is(ErrMissing));
}

TEST(Error, CarriesAFurtherRecordAndStaysAsItWas) {
  struct Note {
    std::string Text() const { return "unused"; }
  };
  // The two errors differ in kind: one wraps a record, the other has a summary and a detail. For
  // the second, both sides of the last two comparisons are false or null.
  for (const Error& plain : {Errorf("reading: {}", Error::Of(Problem{404})), Failure("Reading", "status 404")}) {
    const Error noted = plain.With(Note());
    EXPECT_EQ(noted.Text(), plain.Text());
    EXPECT_EQ(noted.Summary(), plain.Summary());
    EXPECT_EQ(noted.Detail(), plain.Detail());
    EXPECT_TRUE(noted.As<Note>());
    EXPECT_EQ(noted.Is(ErrMissing), plain.Is(ErrMissing));
    // Pointers are compared, so the new error must share the record with the old one, not copy it.
    EXPECT_EQ(noted.As<Problem>(), plain.As<Problem>());
  }
  EXPECT_EQ(Failure("Reading", "status 404").With(Note()).Detail(), "status 404");
}

TEST(Error, NamesTheAttributeThatItIsAboutThroughWrappingAndTitles) {
  const Error refused = Failure("Refused", "port: must be no greater than 65535").At("liveness_settings.port");
  EXPECT_EQ(refused.Summary(), "Refused");
  EXPECT_EQ(refused.Detail(), "port: must be no greater than 65535");
  EXPECT_EQ(refused.Attribute(), "liveness_settings.port");
  EXPECT_EQ(Errorf("creating: {}", refused).Attribute(), "liveness_settings.port");
  EXPECT_EQ(refused.Titled("Creating").Attribute(), "liveness_settings.port");
  // The outermost that names one holds.
  EXPECT_EQ(refused.At("port").Attribute(), "port");
  // The first argument names no attribute, so the search goes on to the second.
  EXPECT_EQ(Errorf("{} and {}", Error("plain"), refused).Attribute(), "liveness_settings.port");
  EXPECT_EQ(Error("plain").Attribute(), "");
  const Error missing = Error(ErrMissing).At("name");
  EXPECT_TRUE(missing.Is(ErrMissing));
  EXPECT_EQ(missing.Text(), "missing");
}

TEST(Result, TryReturnsTheFirstFailureWithItsContext) {
  EXPECT_EQ(*Quarter(8), "2");
  EXPECT_EQ(Quarter(3).error().Summary(), "first step of 3: missing: half of 3");
  EXPECT_EQ(Quarter(3).error().Detail(), "");

  const auto titled = Quarter(6);
  EXPECT_EQ(titled.error().Summary(), "Second step");
  EXPECT_EQ(titled.error().Detail(), "missing: half of 3");
  EXPECT_TRUE(titled.Is(ErrMissing));
}

// The text of the panic that `read` ends in, or "" if it ends normally.
template <class F>
std::string PanicOf(F read) {
  // Panics are std::logic_error; an exception of another kind passes through and fails the test.
  try {
    read();
  } catch (const std::logic_error& panic) {
    return panic.what();
  }
  return "";
}

TEST(Result, ReadingWhatIsNotThereIsAPanicNotGarbage) {
  Result<std::string> failed = Errorf("{}: key", ErrMissing);
  const Result<std::string>& viewed = failed;
  const std::string value_read = "the value of a failed result was read: missing: key";
  EXPECT_EQ(PanicOf([&] { return *failed; }), value_read);
  EXPECT_EQ(PanicOf([&] { return *viewed; }), value_read);
  // Reading through an rvalue has to panic before it moves anything out, because the lines below
  // still read the error of the same result through viewed.
  EXPECT_EQ(PanicOf([&] { return *std::move(failed); }), value_read);
  EXPECT_EQ(PanicOf([&] { return viewed->size(); }), value_read);
  EXPECT_EQ(PanicOf([] { return Result<int>(7).error().Text(); }), "the error of a successful result was read");
  EXPECT_EQ(PanicOf([&] { return *Result<int>(7) + viewed.error().Text().size(); }), "");
}

TEST(Result, MustGivesTheValueOrPanicsWithTheError) {
  EXPECT_EQ(MUST(Half(8)), 4);
  EXPECT_EQ(PanicOf([] { MUST(Status()); }), "");
  // MUST quotes the source text of its argument, so the panic names the call that failed.
  EXPECT_EQ(PanicOf([] { return MUST(Half(3)); }), "Half(3) cannot fail, and failed: missing: half of 3");
  EXPECT_EQ(PanicOf([] { MUST(Status(ErrMissing)); }), "Status(ErrMissing) cannot fail, and failed: missing");
}

}  // namespace
}  // namespace orbisk
