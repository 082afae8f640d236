#pragma once

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace orbisk::test {

// Changes this process's environment until the object ends. Not while other threads read it.
class ScopedEnv {
 public:
  // A variable without a value is unset.
  using Variables = std::map<std::string, std::optional<std::string>>;

  ScopedEnv(std::initializer_list<Variables::value_type> variables) {
    for (const auto& [name, value] : variables) Set(name, value);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

  ~ScopedEnv() {
    for (const auto& [name, value] : before_) Apply(name, value);
  }

  void Set(const std::string& name, const std::optional<std::string>& value) {
    const char* present = std::getenv(name.c_str());
    before_.try_emplace(name, present ? std::optional<std::string>(present) : std::nullopt);
    Apply(name, value);
  }

 private:
  static void Apply(const std::string& name, const std::optional<std::string>& value) {
    value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
  }

  Variables before_;
};

}  // namespace orbisk::test
