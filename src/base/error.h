// Errors as values. An Error is an immutable text and the errors it wraps; it is cheap to copy and safe to share.
#pragma once

#include <fmt/core.h>

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace orbisk {

// A fixed error that callers test for with Is. Its address is its identity:
//   inline constexpr Sentinel ErrAttributeAbsent{"value not found"};
class Sentinel {
 public:
  constexpr explicit Sentinel(std::string_view text) : text_(text) {}
  Sentinel(const Sentinel&) = delete;
  Sentinel& operator=(const Sentinel&) = delete;

  constexpr std::string_view Text() const { return text_; }

 private:
  std::string_view text_;
};

class [[nodiscard]] Error {
 public:
  explicit Error(std::string text, std::vector<Error> causes = {});
  Error(const Sentinel& sentinel);

  // Out of line, so that a file that passes errors on does not compile the release of their chains.
  Error(const Error& other);
  Error(Error&& other) noexcept;
  Error& operator=(const Error& other);
  Error& operator=(Error&& other) noexcept;
  ~Error();

  // An error that carries a record for As to find, and wraps the causes. The record has `std::string Text() const`,
  // and may have `bool Is(const Error& target) const` to match further targets.
  template <class Record>
  static Error Of(Record record, std::vector<Error> causes = {});

  // This error, carrying a record too. Its text, title and causes stay as they are.
  template <class Record>
  Error With(Record record) const;

  const std::string& Text() const { return node_->text; }

  // Whether this error, or any that it wraps, is the target or holds a record that matches it.
  bool Is(const Error& target) const;

  // The first record of that type in the chain, or null. It lives as long as this error.
  template <class Record>
  const Record* As() const {
    return static_cast<const Record*>(Find(typeid(Record)));
  }

  // This error under a headline. The user sees the title as the summary and this error's text as the detail.
  Error Titled(std::string title) const;

  // What the user sees: the title and the text below it, or else the whole text and no detail.
  const std::string& Summary() const;
  std::string_view Detail() const;

  // This error, naming the attribute that it is about as a configuration writes it: "liveness_settings.port",
  // "data_centers[1].percent", `additional_headers["Host"]`. Terraform then points at that attribute's line. Its
  // text, title and causes stay as they are.
  Error At(std::string attribute) const;

  // The attribute that the error, or the first error of its chain that names one, is about; empty where none does.
  std::string_view Attribute() const;

 private:
  struct Node {
    std::string text;
    std::string title;
    std::vector<Error> causes;
    std::string attribute;
    const Sentinel* sentinel = nullptr;
    std::shared_ptr<const void> record;
    const std::type_info* record_type = nullptr;
    bool (*record_is)(const void* record, const Error& target) = nullptr;
  };

  explicit Error(Node node);
  template <class Record>
  static Node Carrying(Node node, Record record);
  const void* Find(const std::type_info& type) const;

  std::shared_ptr<const Node> node_;
};

template <class Record>
Error Error::Of(Record record, std::vector<Error> causes) {
  std::string text = record.Text();
  return Error(Carrying(Node{.text = std::move(text), .causes = std::move(causes)}, std::move(record)));
}

template <class Record>
Error Error::With(Record record) const {
  return Error(Carrying(Node{.text = node_->text, .title = node_->title, .causes = {*this}}, std::move(record)));
}

template <class Record>
Error::Node Error::Carrying(Node node, Record record) {
  node.record_type = &typeid(Record);
  if constexpr (requires(const Error& target) { record.Is(target); }) {
    node.record_is = [](const void* self, const Error& target) { return static_cast<const Record*>(self)->Is(target); };
  }
  node.record = std::make_shared<const Record>(std::move(record));
  return node;
}

// Formats an error. Each Error or Sentinel among the arguments stays testable through the result; to quote one without
// wrapping it, pass its Text().
template <class... Args>
Error Errorf(fmt::format_string<const Args&...> format, const Args&... args) {
  std::vector<Error> causes;
  [[maybe_unused]] const auto collect = [&causes]<class Arg>(const Arg& arg) {
    if constexpr (std::is_same_v<Arg, Error> || std::is_base_of_v<Sentinel, Arg>) causes.emplace_back(arg);
  };
  (collect(args), ...);
  return Error(fmt::vformat(format, fmt::make_format_args(args...)), std::move(causes));
}

// An error with a summary and a detail.
Error Failure(std::string summary, std::string detail);

// "<prefix>: <error>", as a caller words a failure that it passes on: the error's summary behind the prefix, and its
// detail still the detail. An Error as the prefix stays testable through the result, as Errorf's arguments do.
Error Prefixed(const Error& prefix, const Error& error);
inline Error Prefixed(std::string_view prefix, const Error& error) {
  return Prefixed(Error(std::string(prefix)), error);
}

// Reports a broken invariant by throwing std::logic_error. Inside a call from Terraform that becomes an error
// diagnostic with this text; at start-up it ends the process.
[[noreturn]] void Panic(const std::string& text);

}  // namespace orbisk

namespace orbisk::detail {

// An Error or a Sentinel formats as its text and takes no format specification. The text is written out of line, so
// that a file that formats errors does not compile fmt's handling of specifications for them.
struct TextFormatter {
  constexpr auto parse(fmt::format_parse_context& ctx) {
    const auto end = ctx.begin();
    if (end != ctx.end() && *end != '}') ctx.on_error("an error or a sentinel takes no format specification");
    return end;
  }

  static fmt::format_context::iterator Write(std::string_view text, fmt::format_context& out);
};

}  // namespace orbisk::detail

template <>
struct fmt::formatter<orbisk::Error> : orbisk::detail::TextFormatter {
  auto format(const orbisk::Error& error, format_context& out) const { return Write(error.Text(), out); }
};

// A Sentinel, or a type that extends one.
template <class T>
struct fmt::formatter<T, char, std::enable_if_t<std::is_base_of_v<orbisk::Sentinel, T>>>
    : orbisk::detail::TextFormatter {
  auto format(const orbisk::Sentinel& sentinel, format_context& out) const { return Write(sentinel.Text(), out); }
};
