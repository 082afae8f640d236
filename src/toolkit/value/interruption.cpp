/*
 * Words the report on a create that a stop cut short, from names, texts and diagnostics that the
 * caller supplies.
 */
#include "toolkit/value/interruption.h"

#include <fmt/format.h>

#include <vector>

#include "base/text.h"

namespace orbisk::tf {

std::string UnreadDetail(std::span<const std::string> unknown, std::string_view cut_short, std::string_view unread) {
  // With `id` and `ip` unknown this ends in "id, ip."; an empty list gives the general sentence
  // instead.
  const std::string state = unknown.empty()
                                ? "It could not be read back, so the next plan reads it."
                                : fmt::format("Not yet known, until the next plan reads it: {}.", Join(unknown, ", "));
  return fmt::format(
      "The object was made before the stop, and is kept. {}\n\nWhat the stop cut short: {}\nWhy it "
      "could not be read back: {}",
      state, cut_short, unread);
}

Diagnostics WarningsOf(const Diagnostics& diagnostics) {
  Diagnostics warnings;
  for (const Diagnostic& found : diagnostics.all()) {
    // The path is copied too, so the warning still points at its attribute.
    if (found.severity == Diagnostic::Severity::kWarning) warnings.AddWarning(found.summary, found.detail, found.path);
  }
  return warnings;
}

std::string Texts(const Diagnostics& diagnostics) {
  std::vector<std::string> texts;
  for (const Diagnostic& found : diagnostics.all()) {
    // Severity and path are left out, and an empty detail drops the colon.
    texts.push_back(found.detail.empty() ? found.summary : fmt::format("{}: {}", found.summary, found.detail));
  }
  return Join(texts, "\n");
}

}  // namespace orbisk::tf
