/*
 * Gives propctl tests a client on the shared sandbox: a test sets one response with Answer, then
 * calls the client, whose requests get it whatever their method or path.
 */
#pragma once

#include <gmock/gmock.h>

#include "apiclient/propctl/client.h"
#include "tests/support/client/fixture.h"
#include "tests/support/outcome.h"

namespace orbisk::propctl {

using test::Outcome;

class ClientTest : public test::ClientTest {
 protected:
  // From now on, to every request.
  void Answer(test::Response response) {
    // These are the query keys that the rows of operations_test.cpp send.
    sandbox.Route(
        "* /**?contractId&groupId&limit&offset&activatedOn&validateHostnames&includeCertStatus&validateMode"
        "&validateRules&dryRun&options",
        [response](const test::Request&) { return response; });
  }

  void Answer(int status, std::string body) { Answer({.Status = status, .Body = std::move(body)}); }

  const Client client{session};
};

}  // namespace orbisk::propctl
