/*
 * Rewrites DNS record targets for sending and decides when a stored and a configured target count
 * as equal. Each form is a table of functions: sent gives the text that goes out, held, where set,
 * respells a stored text, and compared reduces either side to a key. SameTarget and SameTargets
 * work through whichever form they are given and keep no state between calls.
 */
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

// Only the outermost pair of quotes is spelling. Any other quote or backslash is part of the data.
std::string QuotedContent(std::string_view text) {
  // The size check matters for a lone quote, which both starts and ends with one: size() - 2 would
  // wrap around and the quote would be lost.
  if (text.size() < 2 || !text.starts_with('"') || !text.ends_with('"')) return std::string(text);
  return ReplaceAll(text.substr(1, text.size() - 2), "\\\"", "\"");
}

// A stored `a b` went out as two strings, so putting it in quotes is a change. The reverse is none: a published "a b"
// is not cut up because a configuration leaves its quotes out.
std::string PublishedTxt(std::string_view stored) { return NormalizeTarget(stored).ValueOr(std::string(stored)); }

// Turns 0 issue ca.example into 0 issue "ca.example". Outer quotes come off first, because
// InQuotes leaves a text that begins with one untouched.
Result<std::string> QuoteCaaValue(std::string_view target) {
  std::vector<std::string> parts = Split(target, " ");
  if (parts.size() < 3) return Error("CAA record is of invalid format");
  parts[2] = InQuotes(WithoutOuterQuotes(parts[2]));
  return Join(parts, " ");
}

// Gives a rewrite that cannot fail the Result signature of sent. As a template argument the
// function needs no capture, so the forms can stay constexpr.
template <std::string (*rewrite)(std::string_view)>
Result<std::string> Infallible(std::string_view target) {
  return rewrite(target);
}

void LogAddress(const Logger& log, std::string_view, std::string_view sent) { log.Debug("IPV6 full {}", sent); }

void LogMeasure(const Logger& log, std::string_view measure) {
  log.With("padvalue", measure).Debug("[Orbisk DNSv2]");
  if (const auto padded = dns::padvalue(measure)) {
    log.Debug("padvalue. Padded v_result {}", TrimSuffix(*padded, "m"));
  } else {
    log.Error("padvalue. Parse error: {}", ReplaceAll(measure, "m", ""));
  }
}

void LogLocation(const Logger& log, std::string_view target, std::string_view) {
  log.Debug("LOC code format {}", target);
  const std::vector<std::string> parts = Split(target, " ");
  // Guards the indexing below; a short target is only logged here, not rejected.
  if (parts.size() < dns::kLocationParts) return log.Debug("coordinates string is too short");
  for (size_t i = dns::kPositionParts; i < dns::kLocationParts; ++i) LogMeasure(log, parts[i]);
}

void LogTxt(const Logger& log, std::string_view target, std::string_view sent) {
  log.Debug("Bind TXT Data IN: [{}]", Quote(target));
  log.Debug("Bind TXT Data OUT: [{}]", sent);
}

void LogAddressPair(const Logger& log, std::string_view stored, std::string_view configured) {
  log.Debug("AAAA Suppress. baseval: [{}]", stored);
  log.Debug("AAAA Suppress. compval: [{}]", configured);
}

void LogPair(const Logger& log, std::string_view stored, std::string_view configured) {
  log.Debug("updated baseVal: {}", stored);
  log.Debug("compval: {}", configured);
}

// Where held is absent, Unescaped prepares the stored text. SPF and TXT set held because trimming
// quotes and backslashes at the ends would also eat a quote that is data.
std::string StoredKey(const TargetForm& form, std::string_view stored) {
  return form.compared(form.held ? form.held(stored) : Unescaped(stored));
}

}  // namespace

// The extern declarations in the header give these constexpr objects external linkage; without
// them each would be local to this file.
constexpr TargetForm kPlainTargets{Infallible<Unchanged>, WithoutOuterQuotes};
constexpr TargetForm kAddressTargets{.sent = Infallible<dns::FullIPv6>,
                                     .compared = dns::FullIPv6,
                                     .log_sent = LogAddress,
                                     .log_compared = LogAddressPair};
constexpr TargetForm kHostTargets{
    .sent = Infallible<WithFinalDot>, .compared = WithoutFinalDots, .log_compared = LogPair};
// Mail targets are ordered, so swapping two of them is a change.
constexpr TargetForm kMailTargets{.sent = Infallible<WithFinalDot>, .compared = WithoutFinalDots, .ordered = true};
constexpr TargetForm kLocationTargets{
    .sent = Infallible<dns::PadCoordinates>, .compared = WithoutOuterQuotes, .log_sent = LogLocation};
constexpr TargetForm kSpfTargets{.sent = Infallible<InQuotes>, .compared = QuotedContent, .held = InQuotes};
// Stored a b is held as "a" "b" and gets the key a" "b, which differs from the key a b of a
// configured "a b". Stored "a b" gets the key a b, which equals that of a configured a b.
constexpr TargetForm kTxtTargets{
    .sent = NormalizeTarget, .compared = QuotedContent, .held = PublishedTxt, .log_sent = LogTxt};
constexpr TargetForm kCaaTargets{.sent = QuoteCaaValue, .compared = WithoutAnyQuotes, .log_compared = LogPair};

std::string WithFinalDot(std::string_view name) { return std::string(TrimSuffix(name, ".")) + '.'; }

std::string WithoutFinalDots(std::string_view name) {
  // For an empty name or one of dots alone, find_last_not_of gives npos, and npos + 1 wraps to 0,
  // so the result is empty.
  return std::string(name.substr(0, name.find_last_not_of('.') + 1));
}

std::string InQuotes(std::string_view text) {
  return text.starts_with('"') ? std::string(text) : fmt::format("\"{}\"", text);
}

// The log shows only the comparison keys. They can differ while the answer is still true, since
// SameTargets also compares the sent forms.
bool SameTarget(const Logger& log, const TargetForm& form, std::string_view stored, std::string_view configured) {
  if (form.log_compared) form.log_compared(log, StoredKey(form, stored), form.compared(configured));
  return SameTargets(form, {std::string(stored)}, {std::string(configured)});
}

bool SameTargets(const TargetForm& form, const std::vector<std::string>& stored,
                 const std::vector<std::string>& configured) {
  // Takes the list by value, as it is rewritten and sorted in place. Sorting follows the rewrite
  // so that the keys themselves are in order; duplicates still count, so a, a, b differs from a,
  // b.
  const auto keys = [&form](std::vector<std::string> targets, const auto& key) {
    std::ranges::transform(targets, targets.begin(), key);
    if (!form.ordered) std::ranges::sort(targets);
    return targets;
  };
  const auto stored_key = [&form](const std::string& target) { return StoredKey(form, target); };
  // Lists that would be sent alike are the same too, or a LOC measure without its decimals would be planned for ever.
  const auto sent = [&form](const std::string& target) { return form.sent(target).ValueOr(target); };
  // The sent forms are worked out only if the keys differ. A target that sent rejects stands for
  // itself there, so a bad one does not fail the comparison.
  return keys(stored, stored_key) == keys(configured, form.compared) || keys(stored, sent) == keys(configured, sent);
}

}  // namespace orbisk::dns_provider
