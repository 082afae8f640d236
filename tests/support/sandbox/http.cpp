/*
 * Reads requests and builds answers for the sandbox's route handlers. A handler takes parameters,
 * query values and the JSON body through Request, and input that cannot be read as asked ends it
 * with an exception, from Complain or from the JSON library. Refuse throws as well, but its
 * exception carries a finished Response made by Problem.
 */
#include "tests/support/sandbox/http.h"

#include <algorithm>
#include <charconv>
#include <ostream>
#include <sstream>

namespace orbisk::test {
namespace {

std::string_view Phrase(int status) {
  static constexpr std::pair<int, std::string_view> kPhrases[] = {
      {400, "Bad Request"},         {401, "Unauthorized"},
      {403, "Forbidden"},           {404, "Not Found"},
      {405, "Method Not Allowed"},  {409, "Conflict"},
      {412, "Precondition Failed"}, {422, "Unprocessable Entity"},
      {429, "Too Many Requests"},   {500, "Internal Server Error"},
      {502, "Bad Gateway"},         {503, "Service Unavailable"},
      {504, "Gateway Timeout"}};
  for (const auto& [known, phrase] : kPhrases) {
    if (known == status) return phrase;
  }
  return "Error";
}

// The whole text has to be a number in range: "12x", "+5" and an empty text all complain.
int64_t Number(std::string_view text, int base) {
  int64_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, base);
  if (error != std::errc() || end != text.data() + text.size()) Complain("not a number: " + std::string(text));
  return number;
}

bool Has(Keys keys, std::string_view key) { return std::ranges::find(keys, key) != keys.end(); }

}  // namespace

std::string Unescape(std::string_view text) {
  std::string plain;
  // An escape takes three characters, so "a%2Fb" is read in steps of 1, 3 and 1 and gives "a/b". A
  // plus sign stays as it is here; QueryPairs turns it into a space.
  for (size_t at = 0; at < text.size(); at += text[at] == '%' ? 3 : 1) {
    plain += text[at] == '%' ? static_cast<char>(Number(text.substr(at + 1, 2), 16)) : text[at];
  }
  return plain;
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  // The cast matters because std::tolower is undefined for a negative char.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

std::string Request::Path() const { return Target.substr(0, Target.find('?')); }

std::multimap<std::string, std::string> Request::QueryPairs() const {
  std::multimap<std::string, std::string> pairs;
  std::istringstream query(Target.contains('?') ? Target.substr(Target.find('?') + 1) : "");
  for (std::string pair; std::getline(query, pair, '&');) {
    // The order keeps escaped characters literal: pairs are split first, so %26 does not end a
    // value, and plus signs are replaced before unescaping, so %2B stays a plus.
    std::ranges::replace(pair, '+', ' ');
    const size_t equals = pair.find('=');
    pairs.emplace(Unescape(pair.substr(0, equals)), equals == pair.npos ? "" : Unescape(pair.substr(equals + 1)));
  }
  return pairs;
}

int64_t Request::IntParam(const std::string& name) const { return Number(Param(name), 10); }

std::string Request::Query(const std::string& name) const {
  if (!QueryPairs().contains(name)) Complain("the query lacks " + name);
  return QueryOr(name);
}

std::string Request::QueryOr(const std::string& name, std::string fallback) const {
  const auto pairs = QueryPairs();
  // When a name is repeated, lower_bound gives the first value sent. A name that is present
  // without a value gives "", not the fallback.
  return pairs.contains(name) ? pairs.lower_bound(name)->second : fallback;
}

std::string Request::Header(std::string_view name) const {
  const std::string lower = Lower(name);
  return Headers.contains(lower) ? Headers.lower_bound(lower)->second : "";
}

json Request::Json() const {
  if (!Header("Content-Type").contains("json")) Complain("the body is not declared as JSON");
  return json::parse(Body);
}

json Request::Json(Keys required, Keys optional) const { return CheckKeys(Json(), required, optional); }

std::ostream& operator<<(std::ostream& out, const Request& request) {
  return out << request.Method << " " << request.Target << (request.Body.empty() ? "" : " ")
             << request.Body.substr(0, 1000);
}

Response Response::With(std::string header, std::string value) && {
  Headers.emplace(std::move(header), std::move(value));
  return std::move(*this);
}

Response Reply(int status, const json& body) {
  // Bytes that are not valid UTF-8 become U+FFFD; by default dump would throw over them.
  return {.Status = status, .Body = body.dump(-1, ' ', false, json::error_handler_t::replace)};
}

Response Problem(int status, std::string_view detail, const json& more) {
  json problem = {{"type", "about:blank"}, {"title", Phrase(status)}, {"status", status}, {"detail", detail}};
  problem.update(more);
  Response response = Reply(status, problem);
  response.ContentType = "application/problem+json";
  return response;
}

void Refuse(int status, std::string_view detail, const json& more) { throw Refusal{Problem(status, detail, more)}; }

void Complain(const std::string& reason) { throw std::runtime_error(reason); }

// Returns its own argument, so a result made from a temporary has to be copied within the same
// expression, as the callers do.
const json& CheckKeys(const json& object, Keys required, Keys optional) {
  if (!object.is_object()) Complain("not an object: " + object.dump());
  for (const std::string_view key : required) {
    if (!object.contains(key)) Complain("missing key " + std::string(key));
  }
  for (const auto& member : object.items()) {
    if (!Has(required, member.key()) && !Has(optional, member.key())) Complain("unknown key " + member.key());
  }
  return object;
}

}  // namespace orbisk::test
