// The reCAPTCHA secret key that a challenge action may be given appears in no dump of its request, and in no output
// of Terraform.
#include <gmock/gmock.h>

#include "apiclient/crawlgate/client.h"
#include "providers/crawlgate/subprovider.h"
#include "tests/providers/crawlgate/fixture.h"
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
  options.secret_members.assign(crawlgate_provider::kSubprovider.secrets.begin(),
                                crawlgate_provider::kSubprovider.secrets.end());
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

class ChallengeActionKey : public CrawlgateTest {
 protected:
  // The action, the two lists that give it back as the platform holds it, and the rest of its document as the
  // reference page shows it.
  static std::string Config(std::string_view name) {
    return fmt::format(R"(
      resource "orbisk_crawlgate_challenge_action" "it" {{
        config_id        = 42
        challenge_action = jsonencode({{ actionName = "{}", googleReCaptchaSecretKey = "s3cret-key" }})
      }}
      data "orbisk_crawlgate_challenge_action" "it" {{
        config_id  = 42
        depends_on = [orbisk_crawlgate_challenge_action.it]
      }}
      data "orbisk_crawlgate_response_action" "it" {{
        config_id  = 42
        depends_on = [orbisk_crawlgate_challenge_action.it]
      }}
      output "rest" {{
        value = nonsensitive(jsonencode({{
          for key, value in jsondecode(orbisk_crawlgate_challenge_action.it.challenge_action) :
          key => value if key != "googleReCaptchaSecretKey"
        }}))
      }})",
                       name);
  }

  // Runs each command as a user would, and expects it to succeed without showing the key.
  void ExpectNoKeyShown(const std::vector<Terraform::Arguments>& commands) {
    for (const Terraform::Arguments& command : commands) {
      const Outcome outcome = terraform.Run(command);
      EXPECT_TRUE(outcome.Succeeded()) << outcome;
      EXPECT_THAT(outcome.Stdout + outcome.Log, Not(HasSubstr("s3cret-key"))) << command[0];
    }
  }
};

TEST_F(ChallengeActionKey, AppearsInNoPlanApplyOrShow) {
  terraform.Configure(Config("captcha"));
  ExpectNoKeyShown({{"plan", "-no-color"}, {"apply", "-no-color", "-auto-approve"}, {"show", "-no-color"}});
  // The state holds the document with the key, and the platform's JSON is compared by its meaning as before.
  EXPECT_EQ(json::parse(State("orbisk_crawlgate_challenge_action.it")["challenge_action"].get<std::string>()),
            (json{{"actionName", "captcha"}, {"googleReCaptchaSecretKey", "s3cret-key"}}));
  EXPECT_EQ(Output("rest"), R"({"actionName":"captcha"})");
  ExpectEmptyPlan(Config("captcha"));

  terraform.Configure(Config("another"));
  ExpectNoKeyShown({{"plan", "-no-color"}, {"apply", "-no-color", "-auto-approve"}, {"show", "-no-color"}});
  EXPECT_EQ(crawlgate.Objects(kConfig, 6, "response-actions/challenge-actions").at(0)["actionName"], "another");
}

}  // namespace
}  // namespace orbisk::test
