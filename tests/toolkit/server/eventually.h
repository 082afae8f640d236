// Waiting for what another process does.
#pragma once

#include <chrono>
#include <thread>

namespace orbisk::test {

// Whether the condition comes true within a minute.
bool Eventually(const auto& condition) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > limit) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace orbisk::test
