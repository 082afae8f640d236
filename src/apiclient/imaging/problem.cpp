#include "apiclient/imaging/problem.h"

namespace orbisk::imaging {

std::string Error::Text() const { return api::JsonForm(*this); }

bool Error::Is(const orbisk::Error& target) const {
  if (const auto* other = target.As<Error>()) return other->Status == Status && other->Text() == Text();
  return Status == 404 && target.Is(api::ErrNotFound);
}

}  // namespace orbisk::imaging
