// Chooses requests by method and path, for routes, faults and the record alike.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/sandbox/http.h"

namespace orbisk::test {

// "GET /zones/{zone}/names?page&pageSize": a method or "*", then a path in which {name} stands for one segment that is
// not empty and a last "**" for whatever follows, then the names of the query parameters that a route knows.
class RequestPattern {
 public:
  explicit RequestPattern(std::string_view pattern);

  // The path parameters, if method and path match. The query plays no part.
  std::optional<std::map<std::string, std::string>> Match(const Request& request) const;

  bool Knows(const std::string& query_name) const { return query_names_.contains(query_name); }

  // The number of literal segments.
  size_t Precision() const;

 private:
  std::string method_;
  std::vector<std::string> segments_;
  std::set<std::string> query_names_;
};

}  // namespace orbisk::test
