// The fixture for tests of an API client: a session onto a sandbox of its own.
//
//   class Zones : public test::ClientTest {
//    protected:
//     dns::Client client{session};
//   };
#pragma once

#include <gtest/gtest.h>

#include "apiclient/session/session.h"
#include "tests/support/sandbox/sandbox.h"
#include "tests/support/scoped_env.h"
#include "tests/support/skipping_clock.h"

namespace orbisk::test {

class ClientTest : public testing::Test {
 protected:
  // Fails the test if the sandbox has complaints.
  void TearDown() override;

  // Those of `session`, as a start for another.
  session::Options SessionOptions() const;

  Sandbox sandbox;
  ScopedEnv env{{"SSL_CERT_FILE", sandbox.CertificateFile()}, {"no_proxy", "*"}};
  const session::Session session{SessionOptions()};
  const Context ctx{std::make_shared<SkippingClock>()};
};

}  // namespace orbisk::test
