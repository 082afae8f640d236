// The name of an edge hostname, whose domain chooses its secure network.
#pragma once

#include <string>
#include <string_view>

namespace orbisk::property_provider {

// In lower case.
struct EdgeName {
  std::string Prefix;
  std::string Suffix;         // One of the edge domains.
  std::string SecureNetwork;  // Empty when the name was given without a domain.

  std::string Whole() const { return Prefix + "." + Suffix; }
};

// A name that does not end in a dot and an edge domain is all prefix, and lies in the standard domain.
EdgeName SplitEdgeName(std::string_view name);

}  // namespace orbisk::property_provider
