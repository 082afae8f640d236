#include "apiclient/scriptlets/problem.h"

namespace orbisk::scriptlets {

std::string Problem::Text() const { return api::JsonForm(*this); }

// The kinds that the sentinels name come first: a target of one of them, a record itself or not, stands for its kind.
bool Problem::Is(const Error& target) const {
  if (target.Is(ErrResourceNotFound)) return Status == 404 && ErrorCode == "QSH_9000";
  if (target.Is(ErrVersionBeingDeactivated)) return ErrorCode == "SQX1031";
  if (target.Is(ErrVersionAlreadyDeactivated)) return ErrorCode == "SQX1032";
  if (const auto* other = target.As<Problem>()) {
    return other == this || (other->Status == Status && other->Text() == Text());
  }
  return Status == 404 && target.Is(api::ErrNotFound);
}

}  // namespace orbisk::scriptlets
