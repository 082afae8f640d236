/*
 * Turns a pattern and its values into an escaped path in two steps: the constructor settles which
 * bracketed parts stay, and EscapedPath fills in the values that remain. Too few values are noted
 * at construction and reported only by EscapedPath.
 */
#include "apiclient/road/url.h"

#include <algorithm>

#include "apiclient/halvoris/request.h"
#include "base/text.h"

namespace orbisk::api {
namespace {

// These occur in names and IDs, and mean nothing to a path.
constexpr std::string_view kKeptInPaths = "*:@,";

size_t CountHoles(std::string_view pattern) {
  size_t holes = 0;
  for (size_t at = 0; (at = pattern.find("{}", at)) != pattern.npos; at += 2) ++holes;
  return holes;
}

}  // namespace

Url::Url(std::string_view pattern, std::vector<std::string> values) {
  // Holes in brackets count even if their part is then left out, so its empty value must still be
  // given.
  if (values.size() < CountHoles(pattern)) {
    miscount_ = Errorf("the path {} takes {} values, not {}", pattern, CountHoles(pattern), values.size());
    return;
  }
  size_t next = 0;  // The value of the next "{}".
  for (size_t at = 0; at <= pattern.size();) {
    const size_t open = std::min(pattern.find('[', at), pattern.size());
    const std::string_view plain = pattern.substr(at, open - at);
    next += CountHoles(plain);
    pattern_ += plain;
    if (open == pattern.size()) break;
    const size_t close = pattern.find(']', open);
    const std::string_view part = pattern.substr(open + 1, close - open - 1);
    const size_t holes = CountHoles(part);
    if (values.at(next).empty()) {
      // After the erasure, next already points at the value behind the part: "/a/{}[/b/{}]/c/{}"
      // with "1", "" and "3" becomes "/a/{}/c/{}" with "1" and "3".
      values.erase(values.begin() + next, values.begin() + next + holes);
    } else {
      pattern_ += part;
      next += holes;
    }
    at = close + 1;
  }
  values_ = std::move(values);
}

Result<std::string> Url::EscapedPath() const {
  TRY(miscount_);
  std::vector<std::string> segments = Split(pattern_, "/");
  size_t next = 0;
  for (std::string& segment : segments) {
    // Fixed segments skip the check below, as the empty one before a leading "/" must.
    if (!segment.contains("{}")) continue;
    for (size_t at; (at = segment.find("{}")) != segment.npos;) {
      segment.replace(at, 2, halvoris::PercentEncode(values_[next++], kKeptInPaths));
    }
    if (segment.empty() || segment == "." || segment == "..") {
      return Errorf("{} is not a valid ID or name in the path {}", Quote(segment), pattern_);
    }
  }
  return Join(segments, "/");
}

}  // namespace orbisk::api
