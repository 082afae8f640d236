/*
 * Runs the provider's executable directly and checks its exit status and output for flags,
 * duplicate type names and log levels. The last test starts it by hand, takes the attachment
 * details from its standard output and lets Terraform use that running process.
 */
#include <thread>

#include "tests/core/terraform/notes_fixture.h"

namespace orbisk::test {
namespace {

using namespace std::chrono_literals;
using namespace testing;

TEST(ProviderProcess, HelpAndMistakesPrintTheUsageAndServeNothing) {
  for (const auto& [flag, status] : {std::pair("-help", 0), {"-verbose", 2}, {"-debug=perhaps", 2}}) {
    Process provider({kProviderUnderTest, flag}, {});
    EXPECT_EQ(provider.Wait(), status) << flag;
    EXPECT_THAT(provider.Stderr(), HasSubstr("run the provider with support for debuggers"));
    EXPECT_EQ(provider.Stdout(), "");
  }
}

TEST(ProviderProcess, TwoProductsWithOneTypeNameAreFatal) {
  Process provider({kProviderUnderTest, "-debug"}, {{"NOTES_TWICE", ""}});
  EXPECT_EQ(provider.Wait(), 1);
  // The pattern has to match the whole output, so nothing may be printed besides this one line
  // with its date and time.
  EXPECT_THAT(provider.Stderr(), MatchesRegex("[0-9/]{10} [0-9:]{8} duplicate key: orbisk_note\n"));
}

TEST(ProviderProcess, WarnsOfALogLevelThatIsNone) {
  // Case does not matter, as "Trace" shows, and an empty value brings no warning, but "off" does
  // not count as a level.
  for (const auto& [setting, warns] : {std::pair("off", true), {"", false}, {"Trace", false}, {"debug", false}}) {
    Process provider({kProviderUnderTest}, {{"TF_LOG", setting}});
    provider.Wait();
    EXPECT_EQ(provider.Stderr().contains("[WARN]"), warns) << setting;
  }
}

// The JSON object in what the provider prints, once it is there.
std::string AwaitAttachment(const Process& provider) {
  // Waits up to 3000 times 10 ms, about 30 s, before giving up.
  for (int attempt = 0; attempt < 3000; ++attempt, std::this_thread::sleep_for(10ms)) {
    const std::string text = provider.Stdout();
    // From the first opening to the last closing brace, so nested objects stay whole and any text
    // around them is dropped.
    if (text.contains('}')) return text.substr(text.find('{'), text.rfind('}') - text.find('{') + 1);
  }
  throw std::runtime_error("the provider never said how to attach: " + provider.Stderr());
}

using DebugMode = NotesTest;

TEST_F(DebugMode, TerraformUsesTheProcessThatWasStartedByHand) {
  Process provider({kProviderUnderTest, "-debug"}, sandbox.Env());
  terraform.Env["TF_REATTACH_PROVIDERS"] = AwaitAttachment(provider);
  terraform.Env.erase("ORBISK_HOST");  // A process of Terraform's own would now have no credentials.
  ApplyOnly(kBothStyles);
  EXPECT_EQ(State("data.orbisk_note.it")["text"], "world");

  provider.Interrupt();
  EXPECT_EQ(provider.Wait(), 0);
}

}  // namespace
}  // namespace orbisk::test
