// The two networks on which a version can be active.
#pragma once

namespace orbisk::propctl {

inline constexpr char kStaging[] = "STAGING";
inline constexpr char kProduction[] = "PRODUCTION";

}  // namespace orbisk::propctl
