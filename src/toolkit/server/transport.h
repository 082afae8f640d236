// Carries calls over gRPC. A call that takes more than a moment has a thread of its own, so that none waits long for
// another.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/result.h"
#include "toolkit/server/certificate.h"
#include "toolkit/server/methods.h"

namespace orbisk::tf {

struct MutualTls {
  Certificate own;
  std::string client_pem;  // The only certificate that is let in.
};

class Transport {
 public:
  // Serves until it is destroyed. Methods that are not listed answer Unimplemented.
  static Result<std::unique_ptr<Transport>> Listen(const std::string& address, const std::optional<MutualTls>& tls,
                                                   Methods methods);

  // Waits for the methods under way to return.
  virtual ~Transport() = default;
};

}  // namespace orbisk::tf
