// Identity and access: users, groups, roles and the properties blocked for a user.
#pragma once

#include "core/subprovider.h"

namespace orbisk::iam_provider {

extern const Subprovider kSubprovider;

}  // namespace orbisk::iam_provider
