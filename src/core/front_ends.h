// The provider as the server sees it: one provider block, read by a plugin-style and then by a framework-style front
// end. Each makes a session of its own, for the types of its style; a credentials file is read once for both.
#pragma once

#include <span>

#include "apiclient/session/limits.h"
#include "core/subprovider.h"
#include "toolkit/value/provider.h"

namespace orbisk {

tf::Provider NewProvider(std::span<const Subprovider> products, session::Limits limits = {});

}  // namespace orbisk
