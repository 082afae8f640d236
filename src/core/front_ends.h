// The provider as the server sees it: one provider block, read by a plugin-style and then by a framework-style front
// end. Each makes a session of its own, for the types of its style; a credentials file is read once for both.
#pragma once

#include <span>
#include <string_view>

#include "apiclient/session/limits.h"
#include "core/subprovider.h"
#include "toolkit/value/provider.h"

namespace orbisk {

// What the detail of a stored object's read that finds it gone (api::ErrNotFound) adds, for every type of both styles.
inline constexpr std::string_view kGoneFromThePlatform =
    "The object is gone from the platform: it may have been deleted outside Terraform. Every plan and destroy reads it "
    "first, so each stops here while it stays in the state. To make it again from its block, run `terraform state rm "
    "<its address>` and then `terraform apply`; to manage it here no longer, run `terraform state rm <its address>` "
    "and remove its block.";

tf::Provider NewProvider(std::span<const Subprovider> products, session::Limits limits = {});

}  // namespace orbisk
