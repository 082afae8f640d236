// One API operation, as a row that Client::Call carries out. A row gives only what is the operation's own: its name,
// method and URL, its body, the statuses that it accepts, the request record that it checks, and the odd exception to
// its client's wording. How failures are worded is the client's dialect (road/client.h), set once for all its rows.
//
// An operation names itself once. In a client whose failures begin with the operation's own sentinel, that sentinel
// carries the name too; elsewhere the name alone is given:
//
//   inline constexpr api::OperationSentinel ErrCreateProperty{"CreateProperty", "creating property"};
//
//   Operation(ErrCreateProperty).CheckFirst(request).Post(Path("/propctl/v1/properties")).Body(request.Property)
//       .Accept({201})
//
// and the client's dialect, given once to api::Client, says how every row is worded:
//
//   {.title = "PROPCTL", .problem = api::ProblemOf<Problem>, .build_failure = "failed to parse url",
//    .send_failure = "request failed"}
//
// Its Problem answers api::ErrNotFound on a 404 (road/problem.h), which is what callers test for.
//
// It refers to the records that it is given, so it lives within one statement.
//
// A client whose operations are a table writes each as a constant row (Op), which gives what the operation does on
// every call, and each call adds what it fills in (Args):
//
//   constexpr api::Op kUpdateWAFMode{.name = "UpdateWAFMode", .method = "PUT", .path = kModePath,
//                                    .accept = {200, 201}};
//
//   return Call<UpdateWAFModeResponse>(ctx, kUpdateWAFMode, {.checked = request,
//       .path = api::Values(request.ConfigID, request.Version, request.PolicyID), .body = request});
//
// A row whose failures begin with its sentinel names the sentinel in place of the name:
//
//   constexpr api::Op kGetStream{.sentinel = &ErrGetStream, .method = "GET", .path = "/streams/{}"};
#pragma once

#include <array>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "apiclient/road/url.h"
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
  std::string_view build_failure = {};  // As Operation's BuildFailsAs, SendFailsAs and ReadFailsAs.
  std::string_view send_failure = {};
  std::string_view read_failure = {};
  Refusal refusal = Refusal::kProblem;
  // A 404 is this sentinel and ErrNotFound, worded as the sentinels and the record's text, without the record.
  const Sentinel* not_found = nullptr;
  bool cause_below = false;  // As Operation's CauseBelow.
  bool check_first = false;  // The request is checked before the name is logged, as with CheckFirst.
  bool logged = true;        // Whether the name is written to the log.
};

// What one call of a row fills in. It refers to the records that it is given.
struct Args {
  std::optional<record::Ref> checked;                        // Nothing is sent when it fails its rules.
  std::vector<std::string> path;                             // The values of the path's "{}", in order.
  std::vector<std::pair<std::string, std::string>> query;    // Beside the row's own; see Query.
  std::optional<record::Ref> body;                           // As JSON.
  std::vector<std::pair<std::string, std::string>> headers;  // After the row's, each unless its value is empty.
  std::string raw_body;                                      // Sent as it stands, where there is no body.
  std::vector<std::pair<std::string_view, std::string*>> answer_headers;  // Copied from the answer, empty if absent.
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

class Operation {
 public:
  // The row with the call's values.
  Operation(const Op& row, const Args& args);

  // Failures name the operation, and an unexpected status gives the client's bare error record.
  explicit Operation(std::string_view name);

  explicit Operation(const OperationSentinel& sentinel);

  // Nothing is sent when the record fails its rules. The findings take the dialect's form unless one is given.
  Operation& Check(record::Ref request, std::optional<Findings> form = {});

  // The same, and then the operation's name is not logged either.
  Operation& CheckFirst(record::Ref request, std::optional<Findings> form = {});

  Operation& Get(Url url);
  Operation& Post(Url url);
  Operation& Put(Url url);
  Operation& Patch(Url url);
  Operation& Delete(Url url);

  Operation& Header(std::string name, std::string value);
  Operation& HeaderIfSet(std::string name, std::string value);  // Unless the value is empty.

  // As JSON.
  Operation& Body(record::Ref value);
  Operation& RawBody(std::string bytes);

  // 200 unless stated.
  Operation& Accept(std::initializer_list<int> statuses);

  // Copies a header of the answer; empty when there is none.
  Operation& ReadHeader(std::string_view name, std::string& into);

  // The words before the cause, where they are not the dialect's, as they stand.
  Operation& BuildFailsAs(std::string_view words);
  Operation& SendFailsAs(std::string_view words);

  // The words before the cause when an accepted answer's body breaks off, for an operation that gives the body as it
  // came; otherwise such a failure is worded as one to send.
  Operation& ReadFailsAs(std::string_view words);

  // The cause follows those words on a line of its own.
  Operation& CauseBelow();

  // The operation's name is not written to the log.
  Operation& Unlogged();

 private:
  friend class Client;
  friend class Wording;

  Operation& Target(std::string_view method, Url url);
  bool Accepts(int status) const;

  std::string_view name_;
  const Sentinel* sentinel_ = nullptr;
  std::optional<record::Ref> checked_;
  std::optional<Findings> findings_;
  std::string_view method_;
  std::optional<Url> url_;
  std::vector<std::pair<std::string, std::string>> headers_;
  std::optional<record::Ref> body_;
  std::string raw_body_;
  std::vector<int> accepted_ = {200};
  std::vector<std::pair<std::string_view, std::string*>> wanted_headers_;
  std::string_view build_failure_;
  std::string_view send_failure_;
  std::string_view read_failure_;
  Refusal refusal_ = Refusal::kProblem;
  const Sentinel* not_found_ = nullptr;
  bool cause_below_ = false;
  bool logged_ = true;
  bool checked_first_ = false;
};

}  // namespace orbisk::api
