/*
 * Builds errors as immutable nodes behind shared pointers, each holding the errors that it wraps.
 * A title or an attribute is added by making a new node around the old one. Is, Find and Attribute
 * search from the outermost error inward, depth first, so the outer layers take precedence.
 */
#include "base/error.h"

#include <algorithm>
#include <stdexcept>

namespace orbisk {

Error::Error(Node node) : node_(std::make_shared<const Node>(std::move(node))) {}

Error::Error(std::string text, std::vector<Error> causes)
    : Error(Node{.text = std::move(text), .causes = std::move(causes)}) {}

Error::Error(const Sentinel& sentinel) : Error(Node{.text = std::string(sentinel.Text()), .sentinel = &sentinel}) {}

Error::Error(const Error& other) = default;
Error::Error(Error&& other) noexcept = default;
Error& Error::operator=(const Error& other) = default;
Error& Error::operator=(Error&& other) noexcept = default;
Error::~Error() = default;

bool Error::Is(const Error& target) const {
  if (node_ == target.node_) return true;
  // Compared by address, so two sentinels with equal text stay distinct. The null test keeps two
  // ordinary errors from matching through the sentinels they both lack.
  if (node_->sentinel && node_->sentinel == target.node_->sentinel) return true;
  if (node_->record_is && node_->record_is(node_->record.get(), target)) return true;
  for (const Error& cause : node_->causes) {
    if (cause.Is(target)) return true;
  }
  return false;
}

const void* Error::Find(const std::type_info& type) const {
  // The type must match exactly: a record is not found by its base class.
  if (node_->record_type && *node_->record_type == type) return node_->record.get();
  for (const Error& cause : node_->causes) {
    if (const void* record = cause.Find(type)) return record;
  }
  return nullptr;
}

Error Error::Titled(std::string title) const {
  // The initializers run in order, so the text is composed before the title is moved from. Detail
  // relies on this form, skipping the title and two characters.
  return Error(Node{.text = title + ": " + Text(), .title = std::move(title), .causes = {*this}});
}

Error Prefixed(const Error& prefix, const Error& error) {
  if (error.Detail().empty()) return Errorf("{}: {}", prefix, error);
  // With the prefix "p" and an error titled "T" over the detail "d", the summary becomes "p: T"
  // and the detail stays "d".
  return Error(std::string(error.Detail()), {prefix, error})
      .Titled(fmt::format("{}: {}", prefix.Text(), error.Summary()));
}

const std::string& Error::Summary() const { return node_->title.empty() ? node_->text : node_->title; }

std::string_view Error::Detail() const {
  if (node_->title.empty()) return {};
  return std::string_view(node_->text).substr(node_->title.size() + 2);  // After "title: ".
}

Error Error::At(std::string attribute) const {
  return Error(Node{.text = node_->text, .title = node_->title, .causes = {*this}, .attribute = std::move(attribute)});
}

std::string_view Error::Attribute() const {
  // The outermost name wins, so calling At on an error that already names an attribute overrides
  // the earlier one.
  if (!node_->attribute.empty()) return node_->attribute;
  for (const Error& cause : node_->causes) {
    if (const std::string_view attribute = cause.Attribute(); !attribute.empty()) return attribute;
  }
  return {};
}

Error Failure(std::string summary, std::string detail) { return Error(std::move(detail)).Titled(std::move(summary)); }

void Panic(const std::string& text) { throw std::logic_error(text); }

namespace detail {

void ReadValue(const Error& failure) { Panic("the value of a failed result was read: " + failure.Text()); }

void ReadError() { Panic("the error of a successful result was read"); }

fmt::format_context::iterator TextFormatter::Write(std::string_view text, fmt::format_context& out) {
  return std::copy(text.begin(), text.end(), out.out());
}

void MustFailed(const char* expression, const Error& failure) {
  Panic(fmt::format("{} cannot fail, and failed: {}", expression, failure.Text()));
}

}  // namespace detail

}  // namespace orbisk
