#include "apiclient/road/client.h"

#include <algorithm>

#include "apiclient/road/url.h"
#include "apiclient/session/dump.h"
#include "base/text.h"

namespace orbisk::api {
namespace {

bool CarriesContent(int status) { return status >= 200 && status <= 299 && status != 204 && status != 205; }

// A refusal that the platform's own failure caused, in the client's words as they stand, matching ErrPlatformFailed.
Error OfPlatformFailure(const Error& refused) {
  if (refused.Detail().empty()) return Error(refused.Text(), {refused, ErrPlatformFailed});
  return Error(std::string(refused.Detail()), {refused, ErrPlatformFailed}).Titled(refused.Summary());
}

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

Status DecodeAnswer(const Result<std::string>& body, const record::Type& type, void* out, bool fresh) {
  TRY(body.status());
  Status decoded = fresh ? record::DecodeFresh(*body, type, out) : record::Decode(*body, type, out);
  return std::move(decoded).Wrap("{}", session::ErrUnmarshaling);
}

// A row carried out with one call's values by one client, and its failures in that client's words.
class Exchange {
 public:
  Exchange(const session::Session& session, const Dialect& dialect, const Op& row, const Args& args)
      : session_(session), dialect_(dialect), row_(row), args_(args), sentinel_(row.sentinel) {}

  Status CheckRequest() const {
    if (!args_.checked) return {};
    const Findings form = row_.findings.value_or(dialect_.findings);
    const bool listed = form == Findings::kListed || form == Findings::kListedBelow;
    const bool below = form == Findings::kJoinedBelow || form == Findings::kListedBelow;
    FieldErrors findings = Validate(*args_.checked);
    const Status valid = (listed ? ParseValidationErrors : JoinValidationErrors)(findings);
    if (valid.ok()) return {};
    return CarryingFindings(Answered(Errorf("{}:{}{}", ErrStructValidation, below ? "\n" : " ", valid.error().Text())),
                            *args_.checked->type, std::move(findings));
  }

  Result<session::Response> Send(const Context& ctx) const {
    const Status valid = CheckRequest();
    if (valid.ok() || !row_.check_first) LogChecked(ctx);
    if (row_.logged && (valid.ok() || !row_.check_first)) ctx.Log().Debug("{}", Name());
    TRY(valid);
    Result<session::Response> response = session_.Exec(ctx, TRY(MakeRequest()));
    if (!response.ok()) return SendFailure(response.error());
    for (const auto& [name, into] : args_.answer_headers) *into = response->headers.Get(name);
    return response;
  }

  Status CheckStatus(const Context& ctx, const session::Response& response) const {
    if (Accepts(response.status)) return {};
    return Refused(response.status, dialect_.problem(response.status, [&](const ProblemSlots& problem) {
      FillProblem(ctx.Log(), dialect_, response.body, session_.SecretMembers(), problem);
    }));
  }

  Error SendFailure(const Error& cause) const { return Unanswered(row_.send_failure, dialect_.send_failure, cause); }

  Error ReadFailure(const Error& cause) const {
    if (row_.read_failure.empty()) return SendFailure(cause);
    return Unanswered(row_.read_failure, {}, cause);
  }

 private:
  std::string_view Name() const { return row_.sentinel ? row_.sentinel->Name() : row_.name; }

  // Which record's checks stood before the request, so that a test can hold each field that they check, which a type's
  // create or update sends, to the schema row that binds it, and so to the page and the plan that say its checks.
  // Only in a trace log. The records that it holds and checks, as a body, are named too, and their checked fields
  // among its own, each as `Record.Member`.
  void LogChecked(const Context& ctx) const {
    if (!args_.checked || !Logger::Enabled(LogLevel::kTrace) || !record::HasChecks(*args_.checked->type)) return;
    std::vector<std::string> inside, fields;
    for (const record::Type* held : record::RecordsChecked(*args_.checked->type)) {
      if (held != args_.checked->type) inside.push_back(record::NameOf(*held));
      for (std::string_view member : record::CheckedMembers(*held)) {
        fields.push_back(fmt::format("{}.{}", record::NameOf(*held), member));
      }
    }
    ctx.Log().Trace("checked the request record {} before a {}, and in it [{}], the fields [{}]",
                    record::NameOf(*args_.checked->type), row_.method, Join(inside, ", "), Join(fields, ", "));
  }

  bool Accepts(int status) const {
    return (status != 0 && std::ranges::count(row_.accept, status) > 0) ||
           std::ranges::count(row_.accept_more, status) > 0;
  }

  // The row's query, then the call's.
  std::vector<std::pair<std::string, std::string>> Query() const {
    std::vector<std::pair<std::string, std::string>> query;
    for (const std::string& pair : row_.query.empty() ? std::vector<std::string>() : Split(row_.query, "&")) {
      const size_t equals = pair.find('=');
      query.emplace_back(pair.substr(0, equals), equals == pair.npos ? "" : pair.substr(equals + 1));
    }
    query.insert(query.end(), args_.query.begin(), args_.query.end());
    return query;
  }

  Result<halvoris::Request> MakeRequest() const {
    Result<std::string> path = Url(row_.path, args_.path).EscapedPath();
    if (!path.ok()) return Unanswered(row_.build_failure, dialect_.build_failure, path.error());
    Result<std::string> body = args_.raw_body;
    if (args_.body) body = Encode(*args_.body).Wrap("{}", session::ErrMarshaling);
    if (!body.ok()) return SendFailure(body.error());

    halvoris::Request request{.method = std::string(row_.method),
                              .path = *std::move(path),
                              .query = halvoris::EncodeQuery(Query()),
                              .body = *std::move(body)};
    for (const auto& [name, value] : dialect_.headers) request.headers.Set(name, value);
    if (!row_.header.first.empty()) request.headers.Set(row_.header.first, std::string(row_.header.second));
    if (!row_.content_type.empty()) request.headers.Set("Content-Type", std::string(row_.content_type));
    for (const auto& [name, value] : args_.headers) {
      if (!value.empty()) request.headers.Set(name, value);
    }
    return request;
  }

  // A failure after the answer, or one that has nothing to do with sending: the sentinel's text, not the sentinel.
  Error Answered(const Error& cause) const { return sentinel_ ? Errorf("{}: {}", sentinel_->Text(), cause) : cause; }

  // An answer of a status that the operation does not accept, and the client's record of it.
  Error Refused(int status, const Error& problem) const {
    const Error refused = Worded(status, problem);
    return status >= 500 ? OfPlatformFailure(refused) : refused;
  }

  Error Worded(int status, const Error& problem) const {
    if (row_.not_found && status == 404) {
      std::string text = fmt::format("{}{}: {}", SentinelFirst(), row_.not_found->Text(), problem.Text());
      return Error(std::move(text), {*row_.not_found, ErrNotFound});
    }
    if (!sentinel_ || row_.refusal == Refusal::kProblem) return Answered(problem);
    if (row_.refusal == Refusal::kQuoted) return Errorf("{}: {}", *sentinel_, problem.Text());
    return Errorf("{}: {}", *sentinel_, status);
  }

  Error Unanswered(std::string_view own_words, std::string_view usual_words, const Error& cause) const {
    const std::string words = own_words.empty() ? Usual(usual_words) : std::string(own_words);
    const char before_cause = row_.cause_below || dialect_.cause_below ? '\n' : ' ';
    const Error failure = Errorf("{}:{}{}", words, before_cause, cause);
    return sentinel_ ? Errorf("{}: {}", *sentinel_, failure) : failure;
  }

  std::string SentinelFirst() const { return sentinel_ ? fmt::format("{}: ", sentinel_->Text()) : std::string(); }

  std::string Usual(std::string_view words) const {
    const std::string_view name = Name();
    const std::string spoken = dialect_.spoken ? dialect_.spoken(name) : std::string(name);
    return fmt::format(fmt::runtime(words), fmt::arg("name", name), fmt::arg("spoken", spoken));
  }

  const session::Session& session_;
  const Dialect& dialect_;
  const Op& row_;
  const Args& args_;
  const Sentinel* sentinel_;
};

}  // namespace

Status Client::Call(const Context& ctx, const Op& row, const Args& args) const {
  const Exchange operation(session_, dialect_, row, args);
  return operation.CheckStatus(ctx, TRY(operation.Send(ctx)));
}

Result<std::string> Client::CallForText(const Context& ctx, const Op& row, const Args& args) const {
  const Exchange operation(session_, dialect_, row, args);
  session::Response response = TRY(operation.Send(ctx));
  TRY(operation.CheckStatus(ctx, response));
  if (!response.body.ok()) return operation.ReadFailure(response.body.error());
  return std::move(response.body);
}

Status Client::CallInto(const Context& ctx, const Op& row, const Args& args, const record::Type& type, void* out,
                        bool fresh) const {
  const Exchange operation(session_, dialect_, row, args);
  const session::Response response = TRY(operation.Send(ctx));
  if (CarriesContent(response.status)) {
    const Status decoded = DecodeAnswer(response.body, type, out, fresh);
    if (!decoded.ok()) return operation.SendFailure(decoded.error());
  }
  return operation.CheckStatus(ctx, response);
}

Error Client::Undecoded(const Op& row, const Error& cause) const {
  const Args none;
  return Exchange(session_, dialect_, row, none)
      .SendFailure(Status(cause).Wrap("{}", session::ErrUnmarshaling).error());
}

Status Client::Check(const Op& row, const Args& args) const {
  return Exchange(session_, dialect_, row, args).CheckRequest();
}

}  // namespace orbisk::api
