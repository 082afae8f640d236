// A template can expand for ever: a reference may be built from another, and a snippet may include itself. These limits
// lie far above any real use.
#pragma once

#include <cstddef>

namespace orbisk::property_provider {

inline constexpr int kMaxTemplatePasses = 100'000;
inline constexpr int kMaxIncludeDepth = 100;
inline constexpr size_t kMaxTemplateMegabytes = 64;
inline constexpr size_t kMaxTemplateBytes = kMaxTemplateMegabytes << 20;

}  // namespace orbisk::property_provider
