// Identity and access: users, groups, roles and the properties blocked for a user.
#pragma once

#include "core/subprovider.h"

namespace orbisk::iam_provider {

Subprovider NewSubprovider();

}  // namespace orbisk::iam_provider
