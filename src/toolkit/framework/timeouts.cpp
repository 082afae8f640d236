/*
 * Builds the `timeouts` block and reads durations from it. Validation and Get share one parser, so
 * they accept the same texts.
 */
#include "toolkit/framework/timeouts.h"

namespace orbisk::framework {
namespace {

constexpr std::string_view kStandardDescription =
    R"(How long the operation may take, as numbers with units, such as "30s" or "2h45m". )"
    R"(The units are "s" (seconds), "m" (minutes) and "h" (hours).)";
constexpr std::string_view kBlockDescription =
    "How long the operations may take. An operation left out keeps its default";

Result<Duration> Parse(const tf::Value& text) { return ParseDuration(text.String()).Titled("Invalid Timeout"); }

tf::Diagnostics IsDuration(const tf::Value& text, const tf::Path& /*path*/) { return Parse(text).status(); }

}  // namespace

Result<Duration> Timeouts::Get(std::string_view operation, Duration fallback) const {
  const tf::Value& text = block[operation];
  // Only a missing or unknown text gives the fallback; one that does not parse is an error.
  if (text.IsNull() || text.IsUnknown()) return fallback;
  return Parse(text);
}

Attribute detail::TimeoutsBlock(size_t offset, std::initializer_list<TimeoutKey> keys) {
  Block block;
  for (const auto& [operation, description] : keys) {
    block.attributes.emplace_back(operation, Shape::Of(Shape::Kind::kString))
        .Optional()
        .Validate(IsDuration)
        .Description(description.empty() ? kStandardDescription : description);
  }
  // Adds the place of `block` in Timeouts to that of the Timeouts in the model, because the
  // binding reads and writes the tf::Value itself.
  const Binding binding = Bind<tf::Value>(offset + offsetof(Timeouts, block));
  return Attribute("timeouts", Shape::Of(std::move(block)), binding).AsBlock().Description(kBlockDescription);
}

}  // namespace orbisk::framework
