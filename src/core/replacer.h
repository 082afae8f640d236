// Keeps the user's spelling of texts that the platform gives back in another.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orbisk {

// Whether two texts mean the same.
using SameText = std::function<bool(std::string_view, std::string_view)>;

// They are equal once each has lost one leading occurrence of the prefix, if it has one.
SameText EqualUpToPrefixFunc(std::string prefix);

struct Replacer {
  // Source, with each element replaced by the first of Replacements for which EqualFunc(candidate, element) holds.
  std::vector<std::string> Replace() const;

  std::vector<std::string> Source;
  std::vector<std::string> Replacements;
  SameText EqualFunc;  // Without one, nothing is replaced.
};

}  // namespace orbisk
