// Turns a list of products into a provider process.
#pragma once

#include <span>

#include "apiclient/session/limits.h"
#include "core/subprovider.h"
#include "toolkit/server/serve.h"

namespace orbisk {

// Reads the command line and serves until Terraform has finished. Returns the process's exit status: 0, or 1 when
// serving fails, or 2 for a wrong command line. Only a test build gives other limits than the usual ones.
int Main(int argc, char** argv, std::span<const Subprovider> products, tf::ServeOptions options = {},
         session::Limits limits = {});

}  // namespace orbisk
