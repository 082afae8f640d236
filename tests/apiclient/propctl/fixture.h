#pragma once

#include <gmock/gmock.h>

#include "apiclient/propctl/client.h"
#include "tests/support/client/fixture.h"

namespace orbisk::propctl {

class ClientTest : public test::ClientTest {
 protected:
  // From now on, to every request.
  void Answer(test::Response response) {
    sandbox.Route(
        "* /**?contractId&groupId&limit&offset&activatedOn&validateHostnames&includeCertStatus&validateMode"
        "&validateRules&dryRun&options",
        [response](const test::Request&) { return response; });
  }

  void Answer(int status, std::string body) { Answer({.Status = status, .Body = std::move(body)}); }

  const Client client{session};
};

template <class T>
std::string Outcome(const Result<T>& result) {
  return result.ok() ? "success" : result.error().Text();
}

}  // namespace orbisk::propctl
