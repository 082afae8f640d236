/*
 * Gives a refusal its text and decides which errors it matches: a Problem with the same text, or a
 * sentinel whose status and type both fit.
 */
#include "apiclient/tiercache/problem.h"

#include "apiclient/road/problem.h"

namespace orbisk::tiercache {

std::string Problem::Text() const { return api::JsonForm(*this); }

bool Problem::Is(const Error& target) const {
  // The text covers every field, so two refusals that differ only in RequestID do not match.
  if (const auto* other = target.As<Problem>()) return other->Text() == Text();
  if (target.Is(ErrConfigurationNotFound) || target.Is(api::ErrNotFound)) {
    return Status == 404 && Type == "/tier-cache/error-types/not-found";
  }
  return target.Is(ErrDeletionNotAllowed) && Status == 403 && Type == "/tier-cache/error-types/forbidden";
}

}  // namespace orbisk::tiercache
