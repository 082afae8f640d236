// A plain HTTPS server, with a certificate of its own, from which the provider fetches the example bundle: it signs
// nothing, unlike the platform. Every request is answered with Answer.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "tests/support/sandbox/https_server.h"

namespace orbisk::test {

class BundleHost {
 public:
  BundleHost();

  // "https://127.0.0.1:<port>/helloworld.tgz".
  std::string Location() const;
  std::string CertificatePem() const { return server_.CertificatePem(); }

  void Set(Response answer);
  std::vector<std::string> Targets() const;

 private:
  mutable std::mutex mutex_;
  Response answer_;
  std::vector<std::string> targets_;
  HttpsServer server_;  // Last, so that it stops first.
};

}  // namespace orbisk::test
