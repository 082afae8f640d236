#include "providers/dns/targets.h"

#include <algorithm>

#include "apiclient/dns/rdata.h"
#include "base/text.h"
#include "providers/dns/txt_target.h"

namespace orbisk::dns_provider {
namespace {

std::string Unchanged(std::string_view text) { return std::string(text); }
std::string WithoutOuterQuotes(std::string_view text) { return std::string(Trim(text, "\"")); }
std::string WithoutAnyQuotes(std::string_view text) { return ReplaceAll(text, "\"", ""); }

// The platform returns strings in quotes, and escapes the quotes inside them.
std::string Unescaped(std::string_view stored) { return ReplaceAll(Trim(stored, "\\\""), "\\\"", "\""); }

Result<std::string> QuoteCaaValue(std::string_view target) {
  std::vector<std::string> parts = Split(target, " ");
  if (parts.size() < 3) return Error("CAA record is of invalid format");
  parts[2] = InQuotes(WithoutOuterQuotes(parts[2]));
  return Join(parts, " ");
}

template <std::string (*rewrite)(std::string_view)>
Result<std::string> Infallible(std::string_view target) {
  return rewrite(target);
}

}  // namespace

constexpr TargetForm kPlainTargets{Infallible<Unchanged>, WithoutOuterQuotes};
constexpr TargetForm kAddressTargets{Infallible<dns::FullIPv6>, dns::FullIPv6};
constexpr TargetForm kHostTargets{Infallible<WithFinalDot>, WithoutFinalDots};
constexpr TargetForm kMailTargets{.sent = Infallible<WithFinalDot>, .compared = WithoutFinalDots, .ordered = true};
constexpr TargetForm kLocationTargets{Infallible<dns::PadCoordinates>, WithoutOuterQuotes};
constexpr TargetForm kSpfTargets{Infallible<InQuotes>, WithoutOuterQuotes};
constexpr TargetForm kTxtTargets{NormalizeTarget, WithoutOuterQuotes};
constexpr TargetForm kCaaTargets{QuoteCaaValue, WithoutAnyQuotes};

std::string WithFinalDot(std::string_view name) { return std::string(TrimSuffix(name, ".")) + '.'; }

std::string WithoutFinalDots(std::string_view name) {
  return std::string(name.substr(0, name.find_last_not_of('.') + 1));
}

std::string InQuotes(std::string_view text) {
  return text.starts_with('"') ? std::string(text) : fmt::format("\"{}\"", text);
}

bool SameTargets(const TargetForm& form, const std::vector<std::string>& stored,
                 const std::vector<std::string>& configured) {
  const auto keys = [&form](std::vector<std::string> targets, const auto& key) {
    std::ranges::transform(targets, targets.begin(), key);
    if (!form.ordered) std::ranges::sort(targets);
    return targets;
  };
  const auto stored_key = [&form](const std::string& target) { return form.compared(Unescaped(target)); };
  // Lists that would be sent alike are the same too, or a LOC measure without its decimals would be planned for ever.
  const auto sent = [&form](const std::string& target) { return form.sent(target).ValueOr(target); };
  return keys(stored, stored_key) == keys(configured, form.compared) || keys(stored, sent) == keys(configured, sent);
}

}  // namespace orbisk::dns_provider
