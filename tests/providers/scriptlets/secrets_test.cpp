// The tokens that the client's token operations give are masked in every dump of a request or an answer.
#include <gmock/gmock.h>

#include "apiclient/scriptlets/account.h"
#include "apiclient/scriptlets/client.h"
#include "apiclient/scriptlets/keystash.h"
#include "providers/scriptlets/subprovider.h"
#include "tests/support/captured_log.h"
#include "tests/support/client/fixture.h"

namespace orbisk::test {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

// Calls the client's token operations with tracing on, collects what they log, and checks that the
// token values the sandbox answered with are absent from it.
class Secrets : public ClientTest {};

TEST_F(Secrets, TokensAppearInNoDump) {
  session::Options options = SessionOptions();
  options.trace = true;
  // The names to mask come from the subprovider's own list, so a token member dropped from that
  // list would show up here.
  options.secret_members.assign(scriptlets_provider::kSubprovider.secrets.begin(),
                                scriptlets_provider::kSubprovider.secrets.end());
  const session::Session traced(options);
  const scriptlets::Client client(traced);
  std::string log;
  // One answer serves both the reading and the creating call below, hence Always.
  sandbox.Inject("* /keystash/**",
                 Fault::Answer({.Body = R"({"name": "t", "uuid": "u", "value": "s3cret-token"})"}).Always());
  log += CapturedLog("debug", [&] {
    EXPECT_TRUE(client.GetKeyStashAccessToken(ctx, {"t"}).ok());
    EXPECT_TRUE(client.CreateKeyStashAccessToken(ctx, {true, false, "2030-01-31", "t", {{"ns", {"r"}}}}).ok());
  });
  sandbox.Inject("* /scriptlets/**", Fault::Answer({.Status = 201, .Body = R"({"orbiskSqxTrace": "tr4ce-token"})"}));
  log += CapturedLog("debug", [&] { EXPECT_TRUE(client.CreateSecureToken(ctx, {.Hostname = "h"}).ok()); });
  // The two paths must be present, since an empty log would also contain no token.
  EXPECT_THAT(log, AllOf(HasSubstr("/keystash/v1/tokens"), HasSubstr("/scriptlets/v1/secure-token"),
                         Not(HasSubstr("s3cret-token")), Not(HasSubstr("tr4ce-token"))));
}

}  // namespace
}  // namespace orbisk::test
