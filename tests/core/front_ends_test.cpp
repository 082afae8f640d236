#include "core/front_ends.h"

#include <gmock/gmock.h>
#include <stdlib.h>

#include "apiclient/road/problem.h"
#include "tests/support/skipping_clock.h"

namespace orbisk {
namespace {

using namespace testing;
using tf::Value;

// Terraform configures the framework style only once the plugin style has passed, so it alone never shows this
// refusal there; both read the provider block alike.
TEST(FrontEnds, BothNameASettingOfTheBlockThatIsKnownOnlyAtApply) {
  for (const char* variable : {"ORBISK_HOST", "ORBISK_CLIENT_TOKEN", "ORBISK_CLIENT_SECRET", "ORBISK_ACCESS_TOKEN"}) {
    unsetenv(variable);
  }
  const Value block = Value::Object({{"config", Value::Set({Value::Object({
                                                    {"host", Value::Unknown()},
                                                    {"access_token", Value("a")},
                                                    {"client_token", Value("c")},
                                                    {"client_secret", Value("s")},
                                                })})}});
  const Context ctx{std::make_shared<test::SkippingClock>()};
  const tf::Provider provider = NewProvider({});
  ASSERT_THAT(provider.front_ends, SizeIs(2));

  const auto plugin = provider.front_ends[0].configure(ctx, block, "1.11.4");
  ASSERT_FALSE(plugin.ok());
  EXPECT_EQ(plugin.error().Summary(),
            "error reading Orbisk Halvoris configuration: config.host is not known until apply");
  EXPECT_THAT(plugin.error().Detail(),
              StartsWith("Terraform configures the provider for a plan as well as for an apply"));

  const auto framework = provider.front_ends[1].configure(ctx, block, "1.11.4");
  ASSERT_FALSE(framework.ok());
  EXPECT_EQ(framework.error().Summary(), "configuring context failed");
  EXPECT_EQ(framework.error().Detail(), fmt::format("{}\n\n{}", plugin.error().Summary(), plugin.error().Detail()));
}

// A read's failure that says its object is not found gets the way past it, in both styles; any other failure nothing.
TEST(FrontEnds, BothSayHowToGetPastAReadThatFindsItsObjectGone) {
  const Error gone("fetching property: API error: the property does not exist", {api::ErrNotFound});
  const tf::Provider provider = NewProvider({});
  for (const tf::FrontEnd& front_end : provider.front_ends) {
    ASSERT_TRUE(front_end.explain_failed_read);
    EXPECT_EQ(front_end.explain_failed_read("orbisk_property", gone),
              "The object is gone from the platform: it may have been deleted outside Terraform. Every plan and "
              "destroy reads it first, so each stops here while it stays in the state. To make it again from its "
              "block, run `terraform state rm <its address>` and then `terraform apply`; to manage it here no "
              "longer, run `terraform state rm <its address>` and remove its block.");
    EXPECT_EQ(front_end.explain_failed_read("orbisk_property", gone.Titled("Recordset read failure")),
              front_end.explain_failed_read("orbisk_property", gone));
    EXPECT_EQ(front_end.explain_failed_read("orbisk_property",
                                            Error("Title: Forbidden; Type: about:blank; Detail: not yours")),
              "");
  }
}

// A read that the platform failed to answer gets the way past it, which says whether the type's destroy reads the
// platform first too, as the product lists it or the read's failure says.
TEST(FrontEnds, BothSayHowToGetPastAReadThatThePlatformFails) {
  const Error failed("Title: Service Unavailable; Type: about:blank; Detail: down", {api::ErrPlatformFailed});
  static constexpr std::string_view kReading[] = {"orbisk_scriptlet"};
  const Subprovider product{.destroys_that_read = kReading};
  const tf::Provider provider = NewProvider({&product, 1});
  for (const tf::FrontEnd& front_end : provider.front_ends) {
    EXPECT_EQ(front_end.explain_failed_read("orbisk_dns_record", failed), kPlatformFailedToAnswer);
    EXPECT_EQ(front_end.explain_failed_read("orbisk_scriptlet", failed), kPlatformFailedToAnswerItsDestroyToo);
    EXPECT_EQ(front_end.explain_failed_read("orbisk_dns_record", ReadByItsDestroyToo(failed)),
              kPlatformFailedToAnswerItsDestroyToo);
    EXPECT_EQ(front_end.explain_failed_read("orbisk_dns_record", Unmanageable(Failure("of another kind", "so"))),
              kUnmanageable);
  }
}

}  // namespace
}  // namespace orbisk
