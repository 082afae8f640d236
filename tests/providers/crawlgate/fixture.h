// The fixture of the bot-management tests: configuration 42, whose latest version 5 is active on staging, so that
// the first write of a run clones version 6.
#pragma once

#include <fmt/format.h>

#include <string>
#include <vector>

#include "tests/support/product/fixture.h"
#include "tests/support/sandbox/appsec/appsec.h"
#include "tests/support/sandbox/crawlgate/crawlgate.h"

namespace orbisk::test {

inline constexpr int kConfig = 42;
inline constexpr char kVersion6[] = "/appsec/v1/configs/42/versions/6/";
inline constexpr char kCloneRequest[] = "POST /appsec/v1/configs/42/versions";

// Under configuration 42, version `version`.
inline std::string InVersion(int version, std::string_view rest) {
  return fmt::format("/appsec/v1/configs/42/versions/{}/{}", version, rest);
}

class CrawlgateTest : public ProductTest {
 protected:
  CrawlgateTest() {
    appsec.NextConfigID = kConfig;
    appsec.Add("site");
    for (int version = 2; version <= 5; ++version) appsec.Clone(kConfig, version - 1);
    appsec.MakeActive(kConfig, 5, "STAGING");
    sandbox.ClearRequests();
  }

  // "METHOD /path" of each request that was neither GET nor HEAD.
  std::vector<std::string> Writes() const {
    std::vector<std::string> writes;
    for (const Request& request : sandbox.Writes()) writes.push_back(request.Method + " " + request.Target);
    return writes;
  }

  // The bodies of the requests that match, in order.
  std::vector<json> Bodies(std::string_view pattern) const {
    std::vector<json> bodies;
    for (const Request& request : sandbox.Requests(pattern)) bodies.push_back(json::parse(request.Body));
    return bodies;
  }

  // The one body of the requests that match, as it was sent.
  std::string Sent(std::string_view pattern) const {
    const std::vector<Request> requests = sandbox.Requests(pattern);
    EXPECT_EQ(requests.size(), 1) << pattern;
    return requests.empty() ? std::string() : requests.back().Body;
  }

  Appsec appsec{sandbox};
  Crawlgate crawlgate{sandbox, appsec};
};

}  // namespace orbisk::test
