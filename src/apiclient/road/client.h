// The road that every operation of every client takes: check, log, build the URL, send, test the status, decode.
// A client is a session and a dialect; it carries out its operations' rows (road/operation.h) with each call's
// values. It is made for one callback, holds no state and never retries.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "apiclient/road/operation.h"
#include "apiclient/road/problem.h"
#include "apiclient/session/session.h"
#include "base/context.h"

namespace orbisk::api {

// A client's problem-details record while the road fills it in.
struct ProblemSlots {
  const record::Type& type;
  void* record;
  std::string& title;
  std::string& detail;
};

// What sets one API apart, its wording included; an operation words its failures otherwise only where it says so.
struct Dialect {
  std::string_view title;                                                              // As in "DNS API failed."
  Error (*problem)(int status, const std::function<void(const ProblemSlots&)>& fill);  // ProblemOf<the record>
  std::vector<std::pair<std::string, std::string>> headers;                            // Of every request.

  // The words before the cause when no request can be made of the operation, and when it has no answer. "{name}" is
  // the operation's name, and "{spoken}" the name as `spoken` gives it. Where operations have sentinels, the sentinel's
  // text comes first.
  std::string_view build_failure = "failed to create {name} request";
  std::string_view send_failure = "{name} request failed";
  std::string (*spoken)(std::string_view name) = nullptr;
  bool cause_below = false;  // The cause follows those words on a line of its own.

  Findings findings = Findings::kJoined;  // Of a request that fails its rules.

  // An error body that is not the problem record is given as it came, its character references left alone.
  bool keep_unreadable_body = false;

  // An error body that cannot be read leaves the detail empty; otherwise the detail gives the cause.
  bool blank_unread_detail = false;
};

template <class Problem>
Error ProblemOf(int status, const std::function<void(const ProblemSlots&)>& fill) {
  Problem problem;
  fill({record::TypeOf<Problem>(), &problem, problem.Title, problem.Detail});
  problem.StatusCode = status;
  return Error::Of(std::move(problem));
}

class Client {
 protected:
  Client(const session::Session& session, Dialect dialect) : session_(session), dialect_(std::move(dialect)) {}

  // The decoded answer of the row with the call's values; an empty record for an accepted status that carries no
  // content.
  template <class Response>
  Result<Response> Call(const Context& ctx, const Op& row, const Args& args) const {
    Response response{};
    TRY(CallInto(ctx, row, args, record::TypeOf<Response>(), &response, /*fresh=*/true));
    return response;
  }

  // The same into a record that holds an earlier answer: what this one leaves out stays as it was.
  template <class Response>
  Status CallInto(const Context& ctx, const Op& row, const Args& args, Response& into) const {
    return CallInto(ctx, row, args, record::TypeOf<Response>(), &into, /*fresh=*/false);
  }

  // The same for a row that says how its request fills in the call.
  template <class Request, class Response>
  Result<Response> Call(const Context& ctx, const Operation<Request, Response>& row, const Request& request) const {
    return Call<Response>(ctx, row.op, row.Of(request));
  }

  // An accepted status is success, whatever becomes of the body.
  Status Call(const Context& ctx, const Op& row, const Args& args) const;

  // The answer's body as it came.
  Result<std::string> CallForText(const Context& ctx, const Op& row, const Args& args) const;

  // How Call words an accepted answer that does not decode, for a caller that decodes CallForText's text itself.
  // `cause` is the decoder's.
  Error Undecoded(const Op& row, const Error& cause) const;

  // What Call would refuse before sending, in the same words: for a callback that must refuse bad input before a
  // request that comes first.
  Status Check(const Op& row, const Args& args) const;

  const session::Session& session() const { return session_; }

 private:
  // A fresh record is read in one pass: what a failure leaves of it is thrown away.
  Status CallInto(const Context& ctx, const Op& row, const Args& args, const record::Type& type, void* out,
                  bool fresh) const;

  const session::Session& session_;
  Dialect dialect_;
};

}  // namespace orbisk::api
