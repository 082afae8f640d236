// Terraform's numbers have any precision, so those that no integer holds are kept as decimal text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orbisk::tf {

struct Decimal {
  std::string text;  // The one spelling of this number: no needless zeros, and an exponent only where it is huge.
  double nearest = 0;
  bool has_fraction = false;

  // Takes an optional sign, digits with an optional point, and an optional exponent.
  static std::optional<Decimal> Parse(std::string_view text);
};

}  // namespace orbisk::tf
