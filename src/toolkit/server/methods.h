// The calls that a server answers, each from the bytes of a request to those of a response.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace orbisk::tf {

// Runs on many threads at once, may block for hours, and does not throw.
using Method = std::function<std::string(std::string_view request)>;

// By full name, as in "/tfplugin5.Provider/GetSchema".
using Methods = std::map<std::string, Method, std::less<>>;

}  // namespace orbisk::tf
