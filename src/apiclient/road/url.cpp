#include "apiclient/road/url.h"

#include "apiclient/halvoris/request.h"
#include "base/text.h"

namespace orbisk::api {
namespace {

// These occur in names and IDs, and mean nothing to a path.
constexpr std::string_view kKeptInPaths = "*:@,";

}  // namespace

Url::Url(std::string_view pattern, std::vector<std::string> values) : pattern_(pattern), values_(std::move(values)) {}

Result<std::string> Url::EscapedPath() const {
  std::vector<std::string> segments = Split(pattern_, "/");
  size_t next = 0;
  for (std::string& segment : segments) {
    if (!segment.contains("{}")) continue;
    for (size_t at; (at = segment.find("{}")) != segment.npos;) {
      segment.replace(at, 2, halvoris::PercentEncode(values_.at(next++), kKeptInPaths));
    }
    if (segment.empty() || segment == "." || segment == "..") {
      return Errorf("{} is not a valid ID or name in the path {}", Quote(segment), pattern_);
    }
  }
  return Join(segments, "/");
}

}  // namespace orbisk::api
