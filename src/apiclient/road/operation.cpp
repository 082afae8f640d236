/*
 * Gathers everything about one API operation, either at once from a constant row and the arguments
 * of one call, or step by step through setters that each return the operation for chaining. The
 * row constructor goes through the same setters for its target, headers and body. Nothing is
 * checked or sent here: the request, the body and the places for answer headers are only stored.
 */
#include "apiclient/road/operation.h"

#include <algorithm>

#include "base/text.h"

namespace orbisk::api {

Operation::Operation(const Op& row, const Args& args)
    : name_(row.sentinel ? row.sentinel->Name() : row.name), sentinel_(row.sentinel) {
  Url url(row.path, args.path);
  // An empty query gives no pairs, whatever Split makes of empty text. A pair is cut at its first
  // "=", so "a=b=c" gives a the value "b=c", and a bare "a" gives a an empty value.
  for (const std::string& pair : row.query.empty() ? std::vector<std::string>() : Split(row.query, "&")) {
    const size_t equals = pair.find('=');
    url.Query(pair.substr(0, equals), equals == pair.npos ? "" : pair.substr(equals + 1));
  }
  for (const auto& [name, value] : args.query) url.Query(name, value);
  Target(row.method, std::move(url));
  if (args.checked) Check(*args.checked, row.findings);
  checked_first_ = row.check_first;
  if (!row.header.first.empty()) Header(std::string(row.header.first), std::string(row.header.second));
  if (!row.content_type.empty()) Header("Content-Type", std::string(row.content_type));
  for (const auto& [name, value] : args.headers) HeaderIfSet(name, value);
  if (args.body) Body(*args.body);
  raw_body_ = args.raw_body;
  // Only the row's statuses may count, so the starting ones go first. Accept has three places, and
  // {200, 201} fills the third with 0, which is skipped here.
  accepted_.clear();
  for (const int status : row.accept) {
    if (status != 0) accepted_.push_back(status);
  }
  accepted_.insert(accepted_.end(), row.accept_more.begin(), row.accept_more.end());
  build_failure_ = row.build_failure;
  send_failure_ = row.send_failure;
  read_failure_ = row.read_failure;
  refusal_ = row.refusal;
  not_found_ = row.not_found;
  cause_below_ = row.cause_below;
  logged_ = row.logged;
  // The pointer is followed at once, so it must not be null.
  for (const auto& [name, into] : args.answer_headers) ReadHeader(name, *into);
}

Operation::Operation(std::string_view name) : name_(name) {}

Operation::Operation(const OperationSentinel& sentinel) : name_(sentinel.Name()), sentinel_(&sentinel) {}

// A later call replaces both the request and the form, even a form given earlier by one that is
// now absent.
Operation& Operation::Check(record::Ref request, std::optional<Findings> form) {
  checked_.emplace(request);
  findings_ = form;
  return *this;
}

Operation& Operation::CheckFirst(record::Ref request, std::optional<Findings> form) {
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

// Replaces the list: after Accept({201}), a 200 is no longer accepted.
Operation& Operation::Accept(std::initializer_list<int> statuses) {
  accepted_ = statuses;
  return *this;
}

// Keeps the address of the string, which must therefore outlive the operation.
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

Operation& Operation::ReadFailsAs(std::string_view words) {
  read_failure_ = words;
  return *this;
}

Operation& Operation::CauseBelow() {
  cause_below_ = true;
  return *this;
}

Operation& Operation::Unlogged() {
  logged_ = false;
  return *this;
}

bool Operation::Accepts(int status) const { return std::ranges::count(accepted_, status) > 0; }

}  // namespace orbisk::api
