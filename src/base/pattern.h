// Regular expressions in RE2's syntax, matched in linear time. A Pattern is compiled on first use, so a constant costs
// nothing at launch; one that does not compile panics then. Thread-safe.
#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace orbisk {

class Pattern {
 public:
  // The source must outlive the pattern:  constinit const Pattern kDate{R"(^\d{4}-\d{2}-\d{2}$)"};
  constexpr explicit Pattern(std::string_view source) : source_(source) {}
  Pattern(const Pattern&) = delete;
  Pattern& operator=(const Pattern&) = delete;
  ~Pattern();

  std::string_view Source() const { return source_; }

  // Fails where a use would panic: for a source that is not a constant of the program.
  Status Check() const;

  // Anywhere in the text, unless the pattern is anchored.
  bool Matches(std::string_view text) const;

  // The whole match and then its groups, as views into the text.
  using Match = std::vector<std::string_view>;
  std::optional<Match> Find(std::string_view text) const;
  std::vector<Match> FindAll(std::string_view text) const;

  // The replacement is taken literally.
  std::string ReplaceAll(std::string_view text, std::string_view replacement) const;

 private:
  struct Compiled;
  const Compiled& Compile() const;

  std::string_view source_;
  mutable std::atomic<const Compiled*> compiled_ = nullptr;
};

}  // namespace orbisk
