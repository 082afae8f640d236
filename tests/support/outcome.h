#pragma once

#include <string>

#include "base/result.h"

namespace orbisk::test {

// The text of a failure, or "ok": compared in an expectation, it shows what went wrong.
template <class T>
std::string Outcome(const Result<T>& result) {
  return result.ok() ? "ok" : result.error().Text();
}

}  // namespace orbisk::test
