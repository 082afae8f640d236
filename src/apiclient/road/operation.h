// One API operation, as a constant row (Op) that Client::Call carries out with what each call fills in (Args). A row
// gives only what is the operation's own on every call: its name, method and path, the query and headers that it
// always sends, the statuses that it accepts, and the odd exception to its client's wording. A call gives the values
// of the path, the request to check and the body to send. How failures are worded is the client's dialect
// (road/client.h), set once for all its rows:
//
//   constexpr api::Op kUpdateWAFMode{.name = "UpdateWAFMode", .method = "PUT", .path = kModePath,
//                                    .accept = {200, 201}};
//
//   return Call<UpdateWAFModeResponse>(ctx, kUpdateWAFMode, {.checked = request,
//       .path = api::Values(request.ConfigID, request.Version, request.PolicyID), .body = request});
//
// An operation names itself once. In a client whose failures begin with the operation's own sentinel, that sentinel
// carries the name too, and the row names the sentinel in place of the name:
//
//   inline constexpr api::OperationSentinel ErrGetStream{"GetStream", "fetching stream information"};
//
//   constexpr api::Op kGetStream{.sentinel = &ErrGetStream, .method = "GET", .path = "/streams/{}"};
//
// and the client's dialect, given once to api::Client, says how every row is worded:
//
//   {.title = "PROPCTL", .problem = api::ProblemOf<Problem>, .build_failure = "failed to parse url",
//    .send_failure = "request failed"}
//
// Its Problem answers api::ErrNotFound on a 404 (road/problem.h), which is what callers test for.
//
// Where a call's values all come from its request, the row can name the records that the operation takes and gives,
// and say what of the request fills in its path and what it sends (Operation); its function is then one line:
//
//   constexpr api::Operation<UpdateRuleRequest, UpdateRuleResponse> kUpdateRule{
//       .op = {.name = "UpdateRule", .method = "PUT", .path = "/rules/{}/{}"},
//       .path = InRule,  // Values(request.ConfigID, request.RuleID), for any request that has them.
//       .body = api::Itself};
//
//   return Call(ctx, kUpdateRule, request);
#pragma once

#include <fmt/core.h>

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/validation.h"

namespace orbisk::api {

inline constexpr Sentinel ErrStructValidation{"struct validation"};

// How the findings about a request follow "struct validation:".
enum class Findings {
  kJoined,       // After a blank, on one line.
  kListed,       // After a blank, as ParseValidationErrors lists them.
  kJoinedBelow,  // The same two after a line break.
  kListedBelow,
};

// The sentinel of one operation, which also gives the name that the operation is logged by. Every failure of the
// operation begins with the sentinel's text; those that come before an answer also wrap it.
class OperationSentinel : public Sentinel {
 public:
  constexpr OperationSentinel(std::string_view name, std::string_view text) : Sentinel(text), name_(name) {}

  constexpr std::string_view Name() const { return name_; }

 private:
  std::string_view name_;
};

// How a refusal, an answer of a status that the operation does not accept, is worded.
enum class Refusal {
  kProblem,      // The client's problem record, after the sentinel's text where there is one.
  kQuoted,       // The sentinel, and the record's text after it: the error holds the sentinel, not the record.
  kStatusAlone,  // The sentinel, and the status after it.
};

// What an operation is on every call.
struct Op {
  std::string_view name;                                      // Logged, and given in the failures' words.
  const OperationSentinel* sentinel = nullptr;                // Where failures begin with it; it gives the name then.
  std::string_view method;                                    // "GET", "POST", "PUT", "PATCH" or "DELETE".
  std::string_view path;                                      // A pattern as Url reads it, filled in from Args::path.
  std::string_view query = {};                                // Sent on every call, "a=1&b=x", the values unescaped.
  std::pair<std::string_view, std::string_view> header = {};  // Sent on every call, unless its name is empty.
  std::string_view content_type = {};                         // Sent on every call after `header`, unless empty.
  std::array<int, 3> accept = {200};                          // The statuses that it accepts; a 0 is none.
  std::span<const int> accept_more = {};                      // Beside those, where three are too few.
  std::optional<Findings> findings = {};                      // Of the checked request, where not the dialect's.
  // The words before the cause, where they are not the dialect's, as they stand: when no request can be made of the
  // operation, when it has no answer, and, for CallForText, when an accepted answer's body breaks off (which is
  // otherwise worded as a failure to send).
  std::string_view build_failure = {};
  std::string_view send_failure = {};
  std::string_view read_failure = {};
  Refusal refusal = Refusal::kProblem;
  // A 404 is this sentinel and ErrNotFound, worded as the sentinels and the record's text, without the record.
  const Sentinel* not_found = nullptr;
  bool cause_below = false;  // The cause follows those words on a line of its own.
  bool check_first = false;  // The request is checked before the name is logged, and one that fails is not logged.
  bool logged = true;        // Whether the name is written to the log.
};

// What one call of a row fills in. It refers to the records that it is given, so it lives within one statement.
struct Args {
  std::optional<record::Ref> checked;                        // Nothing is sent when it fails its rules.
  std::vector<std::string> path;                             // The values of the path's "{}", in order.
  std::vector<std::pair<std::string, std::string>> query;    // Beside the row's own; see Query.
  std::optional<record::Ref> body;                           // As JSON.
  std::vector<std::pair<std::string, std::string>> headers;  // After the row's, each unless its value is empty.
  std::string raw_body;                                      // Sent as it stands, where there is no body.
  std::vector<std::pair<std::string_view, std::string*>> answer_headers;  // Copied from the answer, empty if absent.
};

// The request itself, as what an Operation checks or sends.
template <class Request>
std::optional<record::Ref> Itself(const Request& request) {
  return request;
}

// One member of the request, as what an Operation sends: .body = api::Member<&Request::Policy>.
template <auto member, class Request>
std::optional<record::Ref> Member(const Request& request) {
  return request.*member;
}

// A row with the records of its operation, and what of the request fills in each call.
template <class Request, class Response>
struct Operation {
  Op op;
  std::vector<std::string> (*path)(const Request&) = nullptr;      // The values of the path's "{}", where it has any.
  std::optional<record::Ref> (*checked)(const Request&) = Itself;  // Nothing is sent when it fails; null checks none.
  std::vector<std::pair<std::string, std::string>> (*query)(const Request&) = nullptr;  // Beside the row's own.
  std::optional<record::Ref> (*body)(const Request&) = nullptr;                         // As JSON, where there is one.

  Args Of(const Request& request) const {
    return {.checked = checked ? checked(request) : std::nullopt,
            .path = path ? path(request) : std::vector<std::string>(),
            .query = query ? query(request) : std::vector<std::pair<std::string, std::string>>(),
            .body = body ? body(request) : std::nullopt};
  }
};

// The path values of Args, each as fmt writes it.
template <class... T>
std::vector<std::string> Values(const T&... values) {
  return {fmt::format("{}", values)...};
}

// The query of one call, for Args::query, each value as fmt writes it:
//
//   .query = api::Query().Add("activate", request.Activate).AddIfPresent("version", request.Version)
class Query {
 public:
  // Beside any of the same name.
  template <class T>
  Query& Add(std::string_view name, const T& value) {
    pairs_.emplace_back(name, fmt::format("{}", value));
    return *this;
  }

  // The same, unless the value is empty, zero or false.
  template <class T>
  Query& AddIfSet(std::string_view name, const T& value) {
    return value == T() ? *this : Add(name, value);
  }

  // The same, unless the value is absent; a present false or zero is sent.
  template <class T>
  Query& AddIfPresent(std::string_view name, const std::optional<T>& value) {
    return value ? Add(name, *value) : *this;
  }

  // One parameter for each value, in order.
  template <class Range>
  Query& AddEach(std::string_view name, const Range& values) {
    for (const auto& value : values) Add(name, value);
    return *this;
  }

  operator std::vector<std::pair<std::string, std::string>>() const { return pairs_; }

 private:
  std::vector<std::pair<std::string, std::string>> pairs_;
};

}  // namespace orbisk::api
