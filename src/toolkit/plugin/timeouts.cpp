/*
 * Builds the schema of the `timeouts` block and picks an operation's deadline from configured and
 * declared values. One table ties each key of the block to the member of Timeouts with its
 * declared value, so the schema and the lookup agree on names. Validation and lookup parse with
 * the same function, so a text that passes the first is also readable to the second.
 */
#include "toolkit/plugin/timeouts.h"

#include <algorithm>
#include <array>
#include <string>

#include "toolkit/plugin/definition.h"

namespace orbisk::plugin {
namespace {

struct NamedOperation {
  std::string_view name;
  TimedOperation operation;
  std::string_view purpose;  // What the time-out bounds, for its description.
};

constexpr std::array<NamedOperation, 5> kOperations{{
    {"create", &Timeouts::create, "How long creating may take"},
    {"read", &Timeouts::read, "How long reading may take"},
    {"update", &Timeouts::update, "How long updating may take"},
    {"delete", &Timeouts::remove, "How long deleting may take"},
    {"default", &Timeouts::fallback, "How long any operation without a time-out of its own may take"},
}};

constexpr std::string_view kBlockDescription =
    "How long the operations may take. An operation left out keeps its default";

std::string Described(std::string_view purpose) {
  return std::string(purpose) + R"(: a duration such as "45m" or "1h30m")";
}

Result<Duration> ParseTimeout(std::string_view name, const tf::Value& text) {
  return ParseDuration(text.String()).Wrap("invalid {} timeout", name);
}

tf::Diagnostics IsDuration(const tf::Value& value, const tf::Path& path) {
  return ParseTimeout(path.AttributeName(), value).status();
}

}  // namespace

std::string TimeoutDescription(std::string_view operation) {
  const auto found = std::ranges::find(kOperations, operation, &NamedOperation::name);
  return Described(found == kOperations.end() ? "How long the operation may take" : found->purpose);
}

Block TimeoutsBlock(const Timeouts& declared) {
  std::vector<Block::Member> texts;
  for (const auto& [name, operation, purpose] : kOperations) {
    // The table holds pointers to members, so this asks whether the resource declares this
    // particular time-out.
    if (declared.*operation) {
      texts.emplace_back(name, String().Optional().Validate(IsDuration).Description(Described(purpose)));
    }
  }
  if (texts.empty()) return {};
  return {{std::string(kTimeoutsName),
           ObjectOf(Block(std::move(texts))).Optional().Description(std::string(kBlockDescription))}};
}

Result<Duration> TimeoutOf(TimedOperation operation, const Timeouts& declared, const tf::Value& resource) {
  const tf::Value& given = resource[kTimeoutsName];
  // The block may arrive as an object or as a collection of objects. In a collection the first
  // element is the one that counts.
  const tf::Value& block = given.Elements().empty() ? given : given.Elements().front();
  // With 10 minutes declared for updating and only "default" configured, as "45m", an update gets
  // 10 minutes: both sources of the operation itself come before either fallback.
  for (const TimedOperation source : {operation, &Timeouts::fallback}) {
    // The operation must be one of those in kOperations, as the result of the search is used
    // directly.
    const std::string_view name = std::ranges::find(kOperations, source, &NamedOperation::operation)->name;
    if (!block[name].IsZero()) return ParseTimeout(name, block[name]);
    if (declared.*source) return *(declared.*source);
  }
  return 20min;
}

}  // namespace orbisk::plugin
