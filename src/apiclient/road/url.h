// The only way to build the path and query of a request. Whatever is filled in is escaped, so that no ID or name can
// send a signed request elsewhere.
#pragma once

#include <fmt/core.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/result.h"

namespace orbisk::api {

class Url {
 public:
  // Use Path, or an operation's row. A part of the pattern in brackets, as "[/security-policies/{}]", is left out
  // with its values when its first value is empty.
  Url(std::string_view pattern, std::vector<std::string> values);

  // Adds a parameter, beside any of the same name.
  template <class T>
  Url& Query(std::string_view name, const T& value) {
    query_.emplace_back(name, fmt::format("{}", value));
    return *this;
  }

  // The same, unless the value is empty, zero or false.
  template <class T>
  Url& QueryIfSet(std::string_view name, const T& value) {
    return value == T() ? *this : Query(name, value);
  }

  // Fails when a value would make a path segment empty, "." or "..".
  Result<std::string> EscapedPath() const;

  const std::vector<std::pair<std::string, std::string>>& query() const { return query_; }

 private:
  std::string pattern_;
  std::vector<std::string> values_;
  std::vector<std::pair<std::string, std::string>> query_;
};

// Path("/config-dns/v2/zones/{}/recordsets", zone).QueryIfSet("types", types). The pattern must be a constant.
template <class... Values>
Url Path(fmt::format_string<const Values&...> pattern, const Values&... values) {
  const fmt::string_view text = pattern;
  return Url({text.data(), text.size()}, {fmt::format("{}", values)...});
}

}  // namespace orbisk::api
