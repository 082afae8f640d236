// The calls that a server answers, each from the bytes of a request to those of a response.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace orbisk::tf {

// A piece of a response's bytes: made for it, or held by the executable for as long as it runs.
using Piece = std::variant<std::string, std::string_view>;

// A response's bytes, in pieces that go out one after the other, so that a large one is never joined.
using Answer = std::vector<Piece>;

// The pieces moved into an answer: a braced list would copy each of them.
template <class... Pieces>
Answer PiecesOf(Pieces&&... pieces) {
  Answer answer;
  answer.reserve(sizeof...(pieces));
  (answer.emplace_back(std::forward<Pieces>(pieces)), ...);
  return answer;
}

// A request's bytes, in the parts in which they came: a method reads them where they lie, and lets each part go once
// it has read it.
class Request {
 public:
  struct Part {
    std::string_view bytes;
    std::shared_ptr<const void> holder;  // Holds the bytes.
  };

  Request(std::string bytes = {}) {
    auto held = std::make_shared<const std::string>(std::move(bytes));
    parts_.push_back({*held, std::move(held)});
  }
  explicit Request(std::vector<Part> parts) : parts_(std::move(parts)) {}

  size_t parts() const { return parts_.size(); }
  std::string_view part(size_t index) const { return parts_[index].bytes; }
  void Release(size_t index) { parts_[index] = {}; }

  std::vector<Part> TakeParts() && { return std::move(parts_); }

  std::string Joined() const {
    std::string bytes;
    for (const Part& part : parts_) bytes += part.bytes;
    return bytes;
  }

 private:
  std::vector<Part> parts_;
};

// Runs on many threads at once, may block for hours, and does not throw. It owns the request, so that it can free
// the bytes once it has read them.
using Method = std::function<Answer(Request request)>;

// By full name, as in "/tfplugin5.Provider/GetSchema".
using Methods = std::map<std::string, Method, std::less<>>;

}  // namespace orbisk::tf
