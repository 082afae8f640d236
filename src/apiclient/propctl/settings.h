// The platform's own names that the provider must know. Each has a default, which an environment variable overrides.
// The environment is read on every call. Thread-safe.
#pragma once

#include <string>
#include <string_view>

namespace orbisk::propctl {

inline constexpr std::string_view kStandardTLS = "STANDARD_TLS";
inline constexpr std::string_view kEnhancedTLS = "ENHANCED_TLS";
inline constexpr std::string_view kSharedCert = "SHARED_CERT";
inline constexpr std::string_view kSecureNetworks[] = {kStandardTLS, kEnhancedTLS, kSharedCert};

// The domain of a secure network's edge hostnames, in lower case and without outer dots; empty for any other text.
std::string EdgeDomainOf(std::string_view secure_network);

// What the type of every problem begins with, without a trailing slash.
std::string ProblemTypeBase();

}  // namespace orbisk::propctl
