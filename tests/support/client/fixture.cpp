/*
 * Ends each client test by failing it if the sandbox has complaints, and points the session at the
 * test's own sandbox by taking the host and the default credentials from it.
 */
#include "tests/support/client/fixture.h"

namespace orbisk::test {

void ClientTest::TearDown() { EXPECT_EQ(sandbox.TakeComplaints(), std::vector<std::string>()); }

session::Options ClientTest::SessionOptions() const {
  const Credentials& credentials = sandbox.DefaultCredentials();
  return {.credentials = {.Host = sandbox.Host(),
                          .ClientToken = credentials.ClientToken,
                          .ClientSecret = credentials.ClientSecret,
                          .AccessToken = credentials.AccessToken},
          .user_agent = "client-test"};
}

}  // namespace orbisk::test
