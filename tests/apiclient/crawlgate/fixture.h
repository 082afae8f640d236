// The fixture of the client's tests: a client onto a sandbox that answers as told, and what it was sent.
#pragma once

#include <gmock/gmock.h>

#include <string>

#include "apiclient/crawlgate/client.h"
#include "tests/support/client/fixture.h"
#include "tests/support/outcome.h"

namespace orbisk::crawlgate {

using test::Outcome;

class ClientTest : public test::ClientTest {
 protected:
  // Every request from now on is answered so.
  void Answer(int status, std::string body = "{}", std::string content_type = "application/json") {
    sandbox.ClearFaults();
    sandbox.Inject(
        "* /**",
        test::Fault::Answer({.Status = status, .Body = std::move(body), .ContentType = content_type}).Always());
  }

  // The method, the target and the body of the last request.
  std::string Sent() const {
    const test::Request request = sandbox.Requests().back();
    return request.Method + " " + request.Target + (request.Body.empty() ? "" : " " + request.Body);
  }

  const Client client{session};
};

}  // namespace orbisk::crawlgate
