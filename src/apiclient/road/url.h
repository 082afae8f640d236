// The only way to build the path of a request, from an operation's pattern and the values of one call. Whatever is
// filled in is escaped, so that no ID or name can send a signed request elsewhere.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace orbisk::api {

class Url {
 public:
  // A "{}" of the pattern takes the next value. A part of the pattern in brackets, as "[/security-policies/{}]", is
  // left out with its values when its first value is empty.
  Url(std::string_view pattern, std::vector<std::string> values);

  // Fails when there are fewer values than the pattern's "{}", or a value would make a path segment empty, "." or
  // "..".
  Result<std::string> EscapedPath() const;

 private:
  std::string pattern_;
  std::vector<std::string> values_;
  Status miscount_;
};

}  // namespace orbisk::api
