// The tests' own JSON, so that a fault in the provider's cannot hide itself.
#pragma once

#include <nlohmann/json.hpp>
#include <ostream>

namespace orbisk::test {

using nlohmann::json;

}  // namespace orbisk::test

namespace nlohmann {

// GoogleTest would print a value as a container, and a scalar is a container of itself.
inline void PrintTo(const json& value, std::ostream* out) { *out << value.dump(); }

}  // namespace nlohmann
