/*
 * Collects errors and warnings in one list, in order of arrival and with duplicates kept; an Error
 * or a failed Status converts into such a list.
 */
#include "toolkit/value/diagnostics.h"

#include <algorithm>

namespace orbisk::tf {

using Severity = Diagnostic::Severity;

Diagnostics::Diagnostics(const Error& error) {
  AddError(error.Summary(), std::string(error.Detail()), Path::Configured(error.Attribute()));
}

Diagnostics::Diagnostics(const Status& status) {
  if (!status.ok()) *this = status.error();
}

void Diagnostics::AddError(std::string summary, std::string detail, Path path) {
  all_.push_back({Severity::kError, std::move(summary), std::move(detail), std::move(path)});
}

void Diagnostics::AddWarning(std::string summary, std::string detail, Path path) {
  all_.push_back({Severity::kWarning, std::move(summary), std::move(detail), std::move(path)});
}

void Diagnostics::Append(Diagnostics more, const Path& path) {
  for (Diagnostic& diagnostic : more.all_) {
    // Replaces only an empty path: one that already points at an attribute is kept as it is, not
    // prefixed.
    if (diagnostic.path.steps().empty()) diagnostic.path = path;
    all_.push_back(std::move(diagnostic));
  }
}

void Diagnostics::SettleOn(const BlockSchema& block, const Value& config) {
  for (Diagnostic& diagnostic : all_) {
    // A path whose first step the schema lacks comes back empty, so its diagnostic stays but
    // points nowhere.
    if (!diagnostic.path.steps().empty()) diagnostic.path = diagnostic.path.On(block, &config);
  }
}

bool Diagnostics::HasError() const {
  return std::ranges::find(all_, Severity::kError, &Diagnostic::severity) != all_.end();
}

}  // namespace orbisk::tf
