// An HTTPS request in the form in which it is both signed and sent.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orbisk::halvoris {

// One value for each name. Names are found in any letter case, and listed in order and written like Content-Type.
class Headers {
 public:
  // Replaces an earlier value.
  void Set(std::string_view name, std::string value);

  // Empty when there is none.
  std::string Get(std::string_view name) const;

  auto begin() const { return values_.begin(); }
  auto end() const { return values_.end(); }

 private:
  std::map<std::string, std::string> values_;
};

struct Request {
  std::string method = "GET";
  std::string host;   // Empty for that of the credentials.
  std::string path;   // Escaped.
  std::string query;  // Encoded, without the "?".
  Headers headers;
  std::string body;

  // The path and, if there is one, the query.
  std::string Target() const { return query.empty() ? path : path + "?" + query; }
};

// Percent-encodes all but letters, digits, "-._~" and the bytes to keep.
std::string PercentEncode(std::string_view text, std::string_view keep = {});

// "a=1&b=x+y": sorted by name, the values of one name in their order.
std::string EncodeQuery(std::vector<std::pair<std::string, std::string>> parameters);

}  // namespace orbisk::halvoris
