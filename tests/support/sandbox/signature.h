// The platform's side of request signing, written apart from the provider's so that each checks the other.
#pragma once

#include <string>
#include <vector>

#include "tests/support/sandbox/http.h"

namespace orbisk::test {

struct Credentials {
  std::string ClientToken;
  std::string ClientSecret;
  std::string AccessToken;
  std::vector<std::string> HeadersToSign;
  size_t MaxBody = 131072;

  static Credentials Random();
};

// The Authorization header that the request must bear.
std::string Authorization(const Request& request, const Credentials& credentials, const std::string& timestamp,
                          const std::string& nonce);

// The client token of the credentials that signed the request. Complains if none did.
std::string Signatory(const Request& request, const std::vector<Credentials>& known);

}  // namespace orbisk::test
