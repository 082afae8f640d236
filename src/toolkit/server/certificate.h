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

// Whether the text holds at least one certificate in PEM form, and nothing else that claims to be one.
bool IsCertificatePem(const std::string& pem);

}  // namespace orbisk::tf
