#include "core/front_ends.h"

#include <gmock/gmock.h>
#include <stdlib.h>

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

}  // namespace
}  // namespace orbisk
