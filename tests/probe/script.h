// The scripts that stand in for a type's callbacks, and the log of what they saw. Scripts may run on many threads.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/context.h"
#include "base/json.h"
#include "toolkit/value/value.h"

namespace orbisk::probe {

// One step of a script: ["set", "name", "x"].
class Operation {
 public:
  Operation(std::string_view callback, const Json& step) : callback_(callback), step_(step) {}

  const std::string& name() const { return step_.Elements().at(0).String(); }

  // Counted from 0; null for one that is not given.
  tf::Value Argument(size_t position) const;

  // The first argument, which is a key or a text.
  std::string Text() const { return Argument(0).String(); }

  // Logs what this look found.
  Status Saw(const tf::Value& result) const;

  // The failure for an operation that this callback does not have.
  Error Unsupported() const;

 private:
  std::string_view callback_;
  const Json& step_;
};

// Carries out an operation in the manner of one style.
using Performer = std::function<Status(const Operation&)>;

// Runs the definition's script of that name up to its first failure. Does `fail`, `wait` and `deadline` itself.
Status RunScript(const Context& ctx, const Json& definition, std::string_view callback, const Performer& perform);

}  // namespace orbisk::probe
