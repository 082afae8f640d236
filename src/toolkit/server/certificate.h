// The identity under which one launch of the provider serves TLS. Terraform learns it from the handshake line.
#pragma once

#include <string>

#include "base/result.h"

namespace orbisk::tf {

struct Certificate {
  std::string der;
  std::string pem;
  std::string key_pem;
};

// Self-signed for "localhost", with a fresh P-256 key that never leaves the process.
Result<Certificate> NewCertificate();

// Whether the text holds one or more PEM blocks named CERTIFICATE, each of one DER structure, and nothing else. What
// the structure holds is left to gRPC, which reads it.
bool IsCertificatePem(const std::string& pem);

}  // namespace orbisk::tf
