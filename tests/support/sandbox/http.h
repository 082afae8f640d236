// What the sandbox's routes are written with: the request, answers, and ways to refuse.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>

#include "tests/support/json.h"

namespace orbisk::test {

using Keys = std::initializer_list<std::string_view>;

struct Request {
  std::string Method;
  std::string Target;                               // The path and query, exactly as sent.
  std::multimap<std::string, std::string> Headers;  // Names in lower case.
  std::string Body;
  std::map<std::string, std::string> Parameters;  // What the route's {names} matched, unescaped.
  std::string ClientToken;                        // Whose signature it bears.

  std::string Path() const;  // As sent.
  std::multimap<std::string, std::string> QueryPairs() const;

  // Each of these complains when the request does not have what it asks for.
  const std::string& Param(const std::string& name) const { return Parameters.at(name); }
  int64_t IntParam(const std::string& name) const;
  std::string Query(const std::string& name) const;
  json Json() const;
  json Json(Keys required, Keys optional = {}) const;  // An object with no other keys.

  std::string QueryOr(const std::string& name, std::string fallback = "") const;
  std::string Header(std::string_view name) const;  // Empty when absent.
};

std::ostream& operator<<(std::ostream& out, const Request& request);

struct Response {
  int Status = 200;
  std::string Body;
  std::string ContentType = "application/json";
  std::multimap<std::string, std::string> Headers;

  Response With(std::string header, std::string value) &&;
};

Response Reply(int status, const json& body);
inline Response Ok(const json& body) { return Reply(200, body); }
inline Response Created(const json& body) { return Reply(201, body); }
inline Response NoContent() { return {.Status = 204}; }

// Problem details. The title is the status's usual phrase; `more` adds members or replaces them.
Response Problem(int status, std::string_view detail, const json& more = json::object());

// Ends the handler with an answer that the platform gives in the ordinary course of things, such as a 404 or a 409.
[[noreturn]] void Refuse(int status, std::string_view detail, const json& more = json::object());
struct Refusal {
  Response Answer;
};

// Ends the handler over a request that no correct client sends. It is answered with a 400 and kept among the sandbox's
// complaints, which fail a product's test. So does any std::exception, such as that of a JSON value of the wrong type.
[[noreturn]] void Complain(const std::string& reason);

// Complains unless the value is an object with all of the required keys and no others but the optional ones.
const json& CheckKeys(const json& object, Keys required, Keys optional = {});

// The map's entry, or a refusal with a 404.
auto& Find(auto& map, const auto& key, std::string_view kind) {
  const auto entry = map.find(key);
  if (entry == map.end()) Refuse(404, std::string(kind) + " " + json(key).dump() + " does not exist");
  return entry->second;
}

std::string Unescape(std::string_view text);
std::string Lower(std::string_view text);

}  // namespace orbisk::test
