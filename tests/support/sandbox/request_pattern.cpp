/*
 * Parses a pattern once into a method, path segments and known query names, then compares requests
 * with it segment by segment. Both sides are split at the slash, so a leading slash gives each an
 * empty first segment that has to match too. The precision lets a caller rank several patterns
 * that match the same request.
 */
#include "tests/support/sandbox/request_pattern.h"

#include <algorithm>
#include <ranges>
#include <stdexcept>

namespace orbisk::test {
namespace {

constexpr std::string_view kRest = "**";

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  for (const auto piece : std::views::split(text, separator)) pieces.emplace_back(piece.begin(), piece.end());
  return pieces;
}

bool IsLiteral(const std::string& segment) { return !segment.starts_with('{') && segment != kRest; }

}  // namespace

RequestPattern::RequestPattern(std::string_view pattern) {
  const auto words = Split(pattern, ' ');
  if (words.size() != 2 || !words[1].starts_with('/')) {
    throw std::invalid_argument("not of the form \"METHOD /path\": " + std::string(pattern));
  }
  const auto target = Split(words[1], '?');
  method_ = words[0];
  segments_ = Split(target[0], '/');
  if (target.size() == 1) return;
  for (auto& name : Split(target[1], '&')) query_names_.insert(std::move(name));
}

std::optional<std::map<std::string, std::string>> RequestPattern::Match(const Request& request) const {
  if (method_ != "*" && method_ != request.Method) return std::nullopt;
  const auto given = Split(request.Path(), '/');
  std::map<std::string, std::string> parameters;
  for (size_t i = 0; i < segments_.size(); ++i) {
    const std::string& wanted = segments_[i];
    if (wanted == kRest) return parameters;
    if (i == given.size() || (IsLiteral(wanted) ? given[i] != wanted : given[i].empty())) return std::nullopt;
    if (!IsLiteral(wanted)) parameters[wanted.substr(1, wanted.size() - 2)] = Unescape(given[i]);
  }
  // The loop has only shown that the pattern is not longer than the path; /zones/{zone} must still
  // turn down /zones/a/names.
  if (given.size() != segments_.size()) return std::nullopt;
  return parameters;
}

size_t RequestPattern::Precision() const { return std::ranges::count_if(segments_, IsLiteral); }

}  // namespace orbisk::test
