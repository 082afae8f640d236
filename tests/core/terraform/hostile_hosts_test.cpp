// What a host that redirects elsewhere, floods or stalls can do to the provider: nothing but fail the request.
#include <fmt/format.h>

#include "tests/core/terraform/notes_fixture.h"

namespace orbisk::test {
namespace {

using testing::SizeIs;

constexpr std::string_view kNote = R"(data "orbisk_note" "it" { name = "hello" })";

class HostileHosts : public NotesTest {
 protected:
  static Fault Redirect(const std::string& location) {
    return Fault::Answer(Response{.Status = 302}.With("Location", location));
  }

  std::string Failed(std::string_view cause) const {
    return fmt::format(R"(Get "https://{}/notes/hello": {})", sandbox.Host(), cause);
  }
};

TEST_F(HostileHosts, ARedirectIsFollowedOnlyToTheCredentialsHost) {
  const Sandbox elsewhere;  // Another host on the loopback address, which would accept the same credentials.
  const std::string away = "https://" + elsewhere.Host() + "/notes/hello";
  sandbox.Inject("GET /notes/hello", Redirect(away).Always());
  EXPECT_THAT(PlanFails(kNote),
              HasError(Failed(fmt::format(R"(refusing a redirect to "{}": only the credentials' host "{}" is followed)",
                                          away, sandbox.Host()))));
  EXPECT_EQ(elsewhere.Connections(), 0);

  sandbox.ClearFaults();
  sandbox.ClearRequests();
  sandbox.Inject("GET /notes/hello", Redirect("https://" + sandbox.Host() + "/notes/hello"));
  Plan(kNote);  // The sandbox refuses any request that is not signed for it.
  EXPECT_THAT(sandbox.Requests("GET /notes/hello"), SizeIs(2));
}

TEST_F(HostileHosts, AnAnswerIsReadOnlyUpToItsLimit) {
  for (const bool gzip : {false, true}) {
    sandbox.Inject("GET /notes/hello", Fault::Flood(int64_t{1} << 30, gzip).Always());
    EXPECT_THAT(PlanFails(kNote), HasError(Failed("the answer is larger than 128 MB, the most that is read"))) << gzip;
    sandbox.ClearFaults();
  }
}

TEST_F(HostileHosts, AHostThatSaysNothingIsLeftAfterTheIdleLimit) {
  terraform.Env["ORBISK_TEST_IDLE_LIMIT"] = "1s";
  sandbox.Inject("GET /notes/hello", Fault::Stall().Always());
  EXPECT_THAT(PlanFails(kNote), HasError(Failed(fmt::format(R"(nothing came from "{}" for 1s)", sandbox.Host()))));
}

}  // namespace
}  // namespace orbisk::test
