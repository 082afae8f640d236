// Serves a provider to Terraform over plug-in protocol 5.
#pragma once

#include <functional>
#include <memory>

#include "toolkit/value/provider.h"

namespace orbisk::tf {

struct ServeOptions {
  // Started by hand instead of by Terraform: no TLS, and prints how to attach.
  bool debug = false;

  // Asked once for each call.
  std::function<std::shared_ptr<Clock>()> clock = SystemClock;
};

// Returns when Terraform shuts the provider down or is gone, or on a signal to end. Fails at once for a type name that
// two entries share, and when the process was not started by Terraform. Once in a process: it takes over the signals.
Status Serve(Provider provider, const ServeOptions& options = {});

}  // namespace orbisk::tf
