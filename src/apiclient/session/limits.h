#pragma once

#include <cstdint>

#include "base/context.h"

namespace orbisk::session {

// What bounds each request. A test build may shorten them; the provider that ships keeps these.
struct Limits {
  int64_t answer_bytes = int64_t{128} << 20;  // Of a body after decompression, whatever its status.
  Duration idle = std::chrono::minutes(5);    // With nothing received at all.
  Duration let_finish = kLetFinish;           // A change that has been sent, after a stop.
};

}  // namespace orbisk::session
