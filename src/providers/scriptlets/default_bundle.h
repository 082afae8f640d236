// The bundle that a script gets when its configuration names none: an example that the provider fetches from a
// built-in location. That location and the SHA-256 of the bytes it serves are one pair of settings, given together by
// SQX_BUILTIN_BUNDLE_LOCATION and SQX_BUILTIN_BUNDLE_SHA256; with either missing, nothing is fetched. A fetch is
// HTTPS, with the server's certificate checked as for the platform, and only a 2xx answer with that digest is used.
#pragma once

#include <string>
#include <string_view>

#include "base/context.h"

namespace orbisk::scriptlets_provider {

// Where the example bundle is written on the way, relative to the working directory.
inline constexpr std::string_view kDefaultBundlePath = "./bundle/helloworld.tgz";

// The location that stands for the built-in bundle: the setting's, or else a placeholder.
std::string BuiltinBundleLocation();

// The bundle's bytes, checked against the digest, from the location.
Result<std::string> FetchBuiltinBundle(const Context& ctx, std::string_view location);

}  // namespace orbisk::scriptlets_provider
