#include "toolkit/plugin/timeouts.h"

#include <algorithm>
#include <array>

#include "toolkit/plugin/definition.h"

namespace orbisk::plugin {
namespace {

struct NamedOperation {
  std::string_view name;
  TimedOperation operation;
};

constexpr std::array<NamedOperation, 5> kOperations{{{"create", &Timeouts::create},
                                                     {"read", &Timeouts::read},
                                                     {"update", &Timeouts::update},
                                                     {"delete", &Timeouts::remove},
                                                     {"default", &Timeouts::fallback}}};

Result<Duration> ParseTimeout(std::string_view name, const tf::Value& text) {
  return ParseDuration(text.String()).Wrap("invalid {} timeout", name);
}

tf::Diagnostics IsDuration(const tf::Value& value, const tf::Path& path) {
  return ParseTimeout(path.AttributeName(), value).status();
}

}  // namespace

Block TimeoutsBlock(const Timeouts& declared) {
  std::vector<Block::Member> texts;
  for (const auto& [name, operation] : kOperations) {
    if (declared.*operation) texts.emplace_back(name, String().Optional().Validate(IsDuration));
  }
  if (texts.empty()) return {};
  return {{std::string(kTimeoutsName), ObjectOf(Block(std::move(texts))).Optional()}};
}

Result<Duration> TimeoutOf(TimedOperation operation, const Timeouts& declared, const tf::Value& resource) {
  const tf::Value& given = resource[kTimeoutsName];
  const tf::Value& block = given.Elements().empty() ? given : given.Elements().front();
  for (const TimedOperation source : {operation, &Timeouts::fallback}) {
    const std::string_view name = std::ranges::find(kOperations, source, &NamedOperation::operation)->name;
    if (!block[name].IsZero()) return ParseTimeout(name, block[name]);
    if (declared.*source) return *(declared.*source);
  }
  return 20min;
}

}  // namespace orbisk::plugin
