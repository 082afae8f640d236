// One API operation, as a row that Client::Call carries out:
//
//   Operation("CreateProperty", ErrCreateProperty).Check(request).Post(Path("/propctl/v1/properties"))
//       .Body(request.Property).Accept({201})
//
// It refers to the records that it is given, so it lives within one statement.
#pragma once

#include <initializer_list>
#include <optional>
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

class Operation {
 public:
  // Failures are worded by texts, and an unexpected status gives the client's bare error record.
  explicit Operation(std::string_view name);

  // Every failure begins with the sentinel's text. Those that come before an answer also wrap it.
  Operation(std::string_view name, const Sentinel& sentinel);

  // Nothing is sent when the record fails its rules.
  Operation& Check(record::Ref request, Findings form = Findings::kJoined);

  // The same, and then the operation's name is not logged either.
  Operation& CheckFirst(record::Ref request, Findings form = Findings::kJoined);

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

  // The words before the cause, where they are not the usual ones: "failed to create <name> request" and
  // "<name> request failed", or after a sentinel "failed to parse url" and "request failed".
  Operation& BuildFailsAs(std::string_view words);
  Operation& SendFailsAs(std::string_view words);

  // The cause follows those words on a line of its own.
  Operation& CauseBelow();

  // The operation's name is not written to the log.
  Operation& Unlogged();

 private:
  friend class Client;

  Operation& Target(std::string_view method, Url url);
  Status CheckRequest() const;
  bool Accepts(int status) const;

  // The cause, worded as this operation's failure.
  Error Named(const Error& cause) const;
  Error BuildFailure(const Error& cause) const;
  Error SendFailure(const Error& cause) const;
  Error Unanswered(std::string_view words, const Error& cause) const;

  std::string_view name_;
  const Sentinel* sentinel_ = nullptr;
  std::optional<record::Ref> checked_;
  Findings findings_ = Findings::kJoined;
  std::string_view method_;
  std::optional<Url> url_;
  std::vector<std::pair<std::string, std::string>> headers_;
  std::optional<record::Ref> body_;
  std::string raw_body_;
  std::vector<int> accepted_ = {200};
  std::vector<std::pair<std::string_view, std::string*>> wanted_headers_;
  std::string_view build_failure_;
  std::string_view send_failure_;
  char before_cause_ = ' ';
  bool logged_ = true;
  bool checked_first_ = false;
};

}  // namespace orbisk::api
