#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "tests/support/scoped_env.h"

namespace orbisk::test {

// What the action logs under that setting of TF_LOG. Every time stamp reads "T".
inline std::string CapturedLog(const std::optional<std::string>& level, const std::function<void()>& action) {
  const ScopedEnv env{{"TF_LOG", level}, {"ORBISK_TS_FORMAT", "T"}};
  testing::internal::CaptureStderr();
  action();
  return testing::internal::GetCapturedStderr();
}

}  // namespace orbisk::test
