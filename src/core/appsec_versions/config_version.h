// Which version of a security configuration a callback reads and writes, for the application-security and the
// bot-management products alike. Writes never go to a version that is active on staging or production: the first
// write that finds the latest version active clones it, and while the response cache holds the answer, every later
// write of the process to that configuration lands in the same clone.
//
// Each answer is cached per configuration under the bucket "appsec", so that the platform is asked once per entry.
// Concurrent callers of one kind are serialised on the slow path, so an active version is cloned at most once.
// Thread-safe.
#pragma once

#include <string_view>

#include "base/context.h"
#include "core/meta.h"

namespace orbisk::appsec_versions {

inline constexpr std::string_view kCacheBucket = "appsec";

// The latest version while it is active nowhere, else a new clone of it. A clone becomes the latest version for
// getLatestConfigVersion too, so that a read after a write sees what was written. `resource` is for the log.
Result<int> getModifiableConfigVersion(const Context& ctx, int config_id, std::string_view resource, const Meta& meta);

// The configuration's latest version.
Result<int> getLatestConfigVersion(const Context& ctx, int config_id, const Meta& meta);

}  // namespace orbisk::appsec_versions
