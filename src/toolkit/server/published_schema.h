// The schema call's answer as the build made it, for an executable whose types cannot change once it is linked.
#pragma once

#include <string_view>

namespace orbisk::tf {

// The bytes last as long as the process. Empty where the build put none in, as in the tests: the answer is then made
// from the types, each of which that launch has to build.
std::string_view PublishedSchema();

}  // namespace orbisk::tf
