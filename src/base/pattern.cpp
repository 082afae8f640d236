/*
 * Compiles a pattern with RE2 the first time it is needed and publishes it through an atomic
 * pointer that later calls share. Check reports a bad source as an error; Compile calls Check and
 * panics instead, and matching and replacing both go through Compile.
 */
#include "base/pattern.h"

#include <re2/re2.h>

#include <memory>
#include <tuple>

#include "base/text.h"

namespace orbisk {
namespace {

re2::StringPiece Piece(std::string_view text) { return {text.data(), text.size()}; }

std::optional<Pattern::Match> FindFrom(const RE2& expression, std::string_view text, size_t start) {
  // Group 0 is the whole match, hence the extra one. A group that took no part becomes an empty
  // view.
  const int count = expression.NumberOfCapturingGroups() + 1;
  std::vector<re2::StringPiece> groups(count);
  if (!expression.Match(Piece(text), start, text.size(), RE2::UNANCHORED, groups.data(), count)) return std::nullopt;
  Pattern::Match match;
  for (const re2::StringPiece& group : groups) match.emplace_back(group.data(), group.size());
  return match;
}

}  // namespace

struct Pattern::Compiled : RE2 {
  using RE2::RE2;
};

Pattern::~Pattern() { delete compiled_.load(); }

// Threads that meet here each compile the pattern, and the first to finish is kept.
Status Pattern::Check() const {
  const Compiled* kept = compiled_.load();
  if (kept) return {};
  auto compiled = std::make_unique<const Compiled>(Piece(source_), RE2::Quiet);
  if (!compiled->ok()) return Errorf("invalid pattern {}: {}", Quote(source_), compiled->error());
  // Here kept is null, the value expected. The winner's object passes to the pattern, whose
  // destructor deletes it; a loser's is freed by its unique_ptr.
  if (compiled_.compare_exchange_strong(kept, compiled.get())) std::ignore = compiled.release();
  return {};
}

const Pattern::Compiled& Pattern::Compile() const {
  if (const Status status = Check(); !status.ok()) Panic(status.error().Text());
  return *compiled_.load();
}

bool Pattern::Matches(std::string_view text) const { return RE2::PartialMatch(Piece(text), Compile()); }

std::optional<Pattern::Match> Pattern::Find(std::string_view text) const { return FindFrom(Compile(), text, 0); }

std::vector<Pattern::Match> Pattern::FindAll(std::string_view text) const {
  std::vector<Match> matches;
  for (size_t start = 0; start <= text.size();) {
    std::optional<Match> match = FindFrom(Compile(), text, start);
    if (!match) break;
    const std::string_view whole = match->front();
    // An empty match moves on by one byte, or the loop would find it for ever: "a*" in "baa" gives
    // "" at 0, "aa" at 1 and "" at 3, and then start is 4 and the loop ends.
    start = whole.end() - text.begin() + (whole.empty() ? 1 : 0);
    matches.push_back(*std::move(match));
  }
  return matches;
}

std::string Pattern::ReplaceAll(std::string_view text, std::string_view replacement) const {
  std::string replaced(text);
  // RE2 reads \1 in a replacement as a group; with its backslash doubled it is written out as it
  // stands.
  RE2::GlobalReplace(&replaced, Compile(), orbisk::ReplaceAll(replacement, "\\", "\\\\"));
  return replaced;
}

}  // namespace orbisk
