// The reCAPTCHA secret key that a challenge action may be given appears in no dump of its request.
#include <gmock/gmock.h>

#include "apiclient/crawlgate/client.h"
#include "providers/crawlgate/subprovider.h"
#include "tests/support/captured_log.h"
#include "tests/support/client/fixture.h"

namespace orbisk::test {
namespace {

using testing::HasSubstr;
using testing::Not;

class Secrets : public ClientTest {};

TEST_F(Secrets, TheReCaptchaKeyAppearsInNoDump) {
  session::Options options = SessionOptions();
  options.trace = true;
  options.secret_members = crawlgate_provider::NewSubprovider().secrets;
  const session::Session traced(options);
  sandbox.Inject("PUT /appsec/**", Fault::Answer({.Status = 400, .Body = R"({"detail": "refused",
                                                   "googleReCaptchaSecretKey": "s3cret-key"})"}));
  Status outcome;
  const std::string log = CapturedLog("debug", [&] {
    outcome = crawlgate::Client(traced).UpdateGoogleReCaptchaSecretKey(ctx, {42, 6, "a1", "s3cret-key"});
  });
  EXPECT_THAT(log, HasSubstr("/google-recaptcha-secret-key"));
  EXPECT_THAT(log, Not(HasSubstr("s3cret-key")));
  EXPECT_FALSE(outcome.ok());
}

}  // namespace
}  // namespace orbisk::test
