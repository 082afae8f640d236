#include "apiclient/scriptlets/problem.h"

namespace orbisk::scriptlets {

std::string Problem::Text() const { return api::JsonForm(*this); }

// Another Problem first: one that is itself not-found would otherwise answer for the sentinels.
bool Problem::Is(const Error& target) const {
  if (const auto* other = target.As<Problem>()) {
    return other == this || (other->Status == Status && other->Text() == Text());
  }
  if (target.Is(ErrResourceNotFound)) return Status == 404 && ErrorCode == "QSH_9000";
  if (target.Is(ErrVersionBeingDeactivated)) return ErrorCode == "SQX1031";
  if (target.Is(ErrVersionAlreadyDeactivated)) return ErrorCode == "SQX1032";
  return Status == 404 && target.Is(api::ErrNotFound);
}

}  // namespace orbisk::scriptlets
