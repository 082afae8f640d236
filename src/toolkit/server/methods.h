// The calls that a server answers, each from the bytes of a request to those of a response.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace orbisk::tf {

// A piece of a response's bytes: made for it, or held by the executable for as long as it runs.
using Piece = std::variant<std::string, std::string_view>;

// A response's bytes, in pieces that go out one after the other, so that a large one is never joined.
using Answer = std::vector<Piece>;

// Runs on many threads at once, may block for hours, and does not throw. It owns the request, so that it can free
// the bytes once it has read them.
using Method = std::function<Answer(std::string request)>;

// By full name, as in "/tfplugin5.Provider/GetSchema".
using Methods = std::map<std::string, Method, std::less<>>;

}  // namespace orbisk::tf
