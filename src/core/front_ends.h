// The provider as the server sees it: one provider block, read by a plugin-style and then by a framework-style front
// end. Each makes a session of its own, for the types of its style; a credentials file is read once for both.
#pragma once

#include <span>
#include <string_view>

#include "apiclient/session/limits.h"
#include "core/failed_read.h"  // What the detail of a failed read adds, for every type of both styles.
#include "core/subprovider.h"
#include "toolkit/value/provider.h"

namespace orbisk {

tf::Provider NewProvider(std::span<const Subprovider> products, session::Limits limits = {});

}  // namespace orbisk
