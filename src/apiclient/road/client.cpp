#include "apiclient/road/client.h"

#include "apiclient/session/dump.h"

namespace orbisk::api {
namespace {

bool CarriesContent(int status) { return status >= 200 && status <= 299 && status != 204 && status != 205; }

// An error answer may echo the request, and with it a secret.
void FillProblem(const Logger& log, const Dialect& dialect, const Result<std::string>& answer,
                 std::span<const session::SecretMember> secrets, const ProblemSlots& problem) {
  const Result<std::string> body = answer.ok() ? session::MaskedBody(*answer, secrets) : answer;
  if (!body.ok()) {
    log.Error("reading error response body: {}", body.error());
    problem.title = "Failed to read error body";
    problem.detail = dialect.blank_unread_detail ? "" : body.error().Text();
  } else if (const Status decoded = record::Decode(*body, problem.type, problem.record); !decoded.ok()) {
    log.Error("could not unmarshal API error: {}", decoded.error());
    problem.title = fmt::format("Failed to unmarshal error body. {} API failed. Check details for more information.",
                                dialect.title);
    problem.detail = dialect.keep_unreadable_body ? *body : UnescapeContent(*body);
  }
}

Status DecodeAnswer(const Result<std::string>& body, const record::Type& type, void* out) {
  TRY(body.status());
  return record::Decode(*body, type, out).Wrap("{}", session::ErrUnmarshaling);
}

}  // namespace

// The failures of one operation, in its client's words.
class Wording {
 public:
  Wording(const Dialect& dialect, const Operation& operation) : dialect_(dialect), operation_(operation) {}

  Status CheckRequest() const {
    if (!operation_.checked_) return {};
    const Findings form = operation_.findings_.value_or(dialect_.findings);
    const bool listed = form == Findings::kListed || form == Findings::kListedBelow;
    const bool below = form == Findings::kJoinedBelow || form == Findings::kListedBelow;
    const Status valid = (listed ? ParseValidationErrors : JoinValidationErrors)(Validate(*operation_.checked_));
    if (valid.ok()) return {};
    return Answered(Errorf("{}:{}{}", ErrStructValidation, below ? "\n" : " ", valid.error().Text()));
  }

  // A failure after the answer, or one that has nothing to do with sending: the sentinel's text, not the sentinel.
  Error Answered(const Error& cause) const {
    return operation_.sentinel_ ? Errorf("{}: {}", operation_.sentinel_->Text(), cause) : cause;
  }

  // An answer of a status that the operation does not accept, and the client's record of it.
  Error Refused(int status, const Error& problem) const {
    if (operation_.not_found_ && status == 404) {
      std::string text = fmt::format("{}{}: {}", SentinelFirst(), operation_.not_found_->Text(), problem.Text());
      return Error(std::move(text), {*operation_.not_found_, ErrNotFound});
    }
    if (!operation_.sentinel_ || operation_.refusal_ == Refusal::kProblem) return Answered(problem);
    if (operation_.refusal_ == Refusal::kQuoted) return Errorf("{}: {}", *operation_.sentinel_, problem.Text());
    return Errorf("{}: {}", *operation_.sentinel_, status);
  }

  Error BuildFailure(const Error& cause) const {
    return Unanswered(operation_.build_failure_, dialect_.build_failure, cause);
  }

  Error SendFailure(const Error& cause) const {
    return Unanswered(operation_.send_failure_, dialect_.send_failure, cause);
  }

  Error ReadFailure(const Error& cause) const {
    if (operation_.read_failure_.empty()) return SendFailure(cause);
    return Unanswered(operation_.read_failure_, {}, cause);
  }

 private:
  Error Unanswered(std::string_view own_words, std::string_view usual_words, const Error& cause) const {
    const std::string words = own_words.empty() ? Usual(usual_words) : std::string(own_words);
    const char before_cause = operation_.cause_below_ || dialect_.cause_below ? '\n' : ' ';
    const Error failure = Errorf("{}:{}{}", words, before_cause, cause);
    return operation_.sentinel_ ? Errorf("{}: {}", *operation_.sentinel_, failure) : failure;
  }

  std::string SentinelFirst() const {
    return operation_.sentinel_ ? fmt::format("{}: ", operation_.sentinel_->Text()) : std::string();
  }

  std::string Usual(std::string_view words) const {
    const std::string_view name = operation_.name_;
    const std::string spoken = dialect_.spoken ? dialect_.spoken(name) : std::string(name);
    return fmt::format(fmt::runtime(words), fmt::arg("name", name), fmt::arg("spoken", spoken));
  }

  const Dialect& dialect_;
  const Operation& operation_;
};

Status Client::Call(const Context& ctx, const Operation& operation) const {
  return CheckStatus(ctx, operation, TRY(Send(ctx, operation)));
}

Result<std::string> Client::CallForText(const Context& ctx, const Operation& operation) const {
  session::Response response = TRY(Send(ctx, operation));
  TRY(CheckStatus(ctx, operation, response));
  if (!response.body.ok()) return Wording(dialect_, operation).ReadFailure(response.body.error());
  return std::move(response.body);
}

Status Client::CallInto(const Context& ctx, const Operation& operation, const record::Type& type, void* out) const {
  const session::Response response = TRY(Send(ctx, operation));
  if (CarriesContent(response.status)) {
    const Status decoded = DecodeAnswer(response.body, type, out);
    if (!decoded.ok()) return Wording(dialect_, operation).SendFailure(decoded.error());
  }
  return CheckStatus(ctx, operation, response);
}

Status Client::Check(const Operation& operation) const { return Wording(dialect_, operation).CheckRequest(); }

Result<session::Response> Client::Send(const Context& ctx, const Operation& operation) const {
  const Status valid = Wording(dialect_, operation).CheckRequest();
  if (operation.logged_ && (valid.ok() || !operation.checked_first_)) ctx.Log().Debug("{}", operation.name_);
  TRY(valid);
  Result<session::Response> response = session_.Exec(ctx, TRY(MakeRequest(operation)));
  if (!response.ok()) return Wording(dialect_, operation).SendFailure(response.error());
  for (const auto& [name, into] : operation.wanted_headers_) *into = response->headers.Get(name);
  return response;
}

Result<halvoris::Request> Client::MakeRequest(const Operation& operation) const {
  const Url& url = operation.url_.value();
  Result<std::string> path = url.EscapedPath();
  if (!path.ok()) return Wording(dialect_, operation).BuildFailure(path.error());
  Result<std::string> body = operation.raw_body_;
  if (operation.body_) body = Encode(*operation.body_).Wrap("{}", session::ErrMarshaling);
  if (!body.ok()) return Wording(dialect_, operation).SendFailure(body.error());

  halvoris::Request request{.method = std::string(operation.method_),
                            .path = *std::move(path),
                            .query = halvoris::EncodeQuery(url.query()),
                            .body = *std::move(body)};
  for (const auto& [name, value] : dialect_.headers) request.headers.Set(name, value);
  for (const auto& [name, value] : operation.headers_) request.headers.Set(name, value);
  return request;
}

Status Client::CheckStatus(const Context& ctx, const Operation& operation, const session::Response& response) const {
  if (operation.Accepts(response.status)) return {};
  return Wording(dialect_, operation)
      .Refused(response.status, dialect_.problem(response.status, [&](const ProblemSlots& problem) {
        FillProblem(ctx.Log(), dialect_, response.body, session_.SecretMembers(), problem);
      }));
}

}  // namespace orbisk::api
