#pragma once

#include <cstdint>

#include "base/time.h"

namespace orbisk::session {

// What bounds each request. A test build may shorten them; the provider that ships keeps these.
struct Limits {
  int64_t answer_bytes = int64_t{128} << 20;  // Of a body after decompression, whatever its status.
  Duration idle = std::chrono::minutes(5);    // With nothing received at all.
};

}  // namespace orbisk::session
