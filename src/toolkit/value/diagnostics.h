// What Terraform shows the user: errors and warnings, each optionally pointing at an attribute.
#pragma once

#include <string>
#include <vector>

#include "base/result.h"
#include "toolkit/value/path.h"
#include "toolkit/value/value.h"

namespace orbisk::tf {

struct Diagnostic {
  enum class Severity { kError, kWarning };

  Severity severity = Severity::kError;
  std::string summary;
  std::string detail;
  Path path;
};

class Diagnostics {
 public:
  Diagnostics() = default;

  // One error with the Error's summary and detail, at the attribute that it names (Error::At), so that a function
  // that returns Diagnostics can use TRY.
  Diagnostics(const Error& error);
  Diagnostics(const Status& status);

  void AddError(std::string summary, std::string detail = {}, Path path = {});
  void AddWarning(std::string summary, std::string detail = {}, Path path = {});

  // Those that have no path of their own get this one.
  void Append(Diagnostics more, const Path& path = {});

  // Each path as the schema and the configuration, where it is at hand, have it (Path::On), for paths made from a
  // configuration's words.
  void SettleOn(const BlockSchema& block, const Value& config);

  bool HasError() const;
  const std::vector<Diagnostic>& all() const { return all_; }

 private:
  std::vector<Diagnostic> all_;
};

}  // namespace orbisk::tf
