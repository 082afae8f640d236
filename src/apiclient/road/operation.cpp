#include "apiclient/road/operation.h"

#include <algorithm>

namespace orbisk::api {

Operation::Operation(std::string_view name) : name_(name) {}

Operation::Operation(std::string_view name, const Sentinel& sentinel) : name_(name), sentinel_(&sentinel) {}

Operation& Operation::Check(record::Ref request, Findings form) {
  checked_.emplace(request);
  findings_ = form;
  return *this;
}

Operation& Operation::CheckFirst(record::Ref request, Findings form) {
  checked_first_ = true;
  return Check(request, form);
}

Operation& Operation::Get(Url url) { return Target("GET", std::move(url)); }
Operation& Operation::Post(Url url) { return Target("POST", std::move(url)); }
Operation& Operation::Put(Url url) { return Target("PUT", std::move(url)); }
Operation& Operation::Patch(Url url) { return Target("PATCH", std::move(url)); }
Operation& Operation::Delete(Url url) { return Target("DELETE", std::move(url)); }

Operation& Operation::Target(std::string_view method, Url url) {
  method_ = method;
  url_ = std::move(url);
  return *this;
}

Operation& Operation::Header(std::string name, std::string value) {
  headers_.emplace_back(std::move(name), std::move(value));
  return *this;
}

Operation& Operation::HeaderIfSet(std::string name, std::string value) {
  return value.empty() ? *this : Header(std::move(name), std::move(value));
}

Operation& Operation::Body(record::Ref value) {
  body_.emplace(value);
  return *this;
}

Operation& Operation::RawBody(std::string bytes) {
  raw_body_ = std::move(bytes);
  return *this;
}

Operation& Operation::Accept(std::initializer_list<int> statuses) {
  accepted_ = statuses;
  return *this;
}

Operation& Operation::ReadHeader(std::string_view name, std::string& into) {
  wanted_headers_.emplace_back(name, &into);
  return *this;
}

Operation& Operation::BuildFailsAs(std::string_view words) {
  build_failure_ = words;
  return *this;
}

Operation& Operation::SendFailsAs(std::string_view words) {
  send_failure_ = words;
  return *this;
}

Operation& Operation::CauseBelow() {
  before_cause_ = '\n';
  return *this;
}

Operation& Operation::Unlogged() {
  logged_ = false;
  return *this;
}

Status Operation::CheckRequest() const {
  if (!checked_) return {};
  const bool listed = findings_ == Findings::kListed || findings_ == Findings::kListedBelow;
  const bool below = findings_ == Findings::kJoinedBelow || findings_ == Findings::kListedBelow;
  const Status valid = (listed ? ParseValidationErrors : JoinValidationErrors)(Validate(*checked_));
  if (valid.ok()) return {};
  return Named(Errorf("{}:{}{}", ErrStructValidation, below ? "\n" : " ", valid.error().Text()));
}

bool Operation::Accepts(int status) const { return std::ranges::count(accepted_, status) > 0; }

Error Operation::Named(const Error& cause) const {
  return sentinel_ ? Errorf("{}: {}", sentinel_->Text(), cause) : cause;
}

Error Operation::BuildFailure(const Error& cause) const {
  const std::string usual = sentinel_ ? "failed to parse url" : fmt::format("failed to create {} request", name_);
  return Unanswered(build_failure_.empty() ? usual : build_failure_, cause);
}

Error Operation::SendFailure(const Error& cause) const {
  const std::string usual = sentinel_ ? "request failed" : fmt::format("{} request failed", name_);
  return Unanswered(send_failure_.empty() ? usual : send_failure_, cause);
}

Error Operation::Unanswered(std::string_view words, const Error& cause) const {
  const Error failure = Errorf("{}:{}{}", words, before_cause_, cause);
  return sentinel_ ? Errorf("{}: {}", *sentinel_, failure) : failure;
}

}  // namespace orbisk::api
