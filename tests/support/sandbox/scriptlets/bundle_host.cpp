/*
 * Records the method and target of each request in order of arrival and answers them all with one
 * exchangeable response, a 404 until Set is called. One mutex guards both, as requests may come in
 * while a test reads.
 */
#include "tests/support/sandbox/scriptlets/bundle_host.h"

namespace orbisk::test {

BundleHost::BundleHost()
    : answer_{.Status = 404, .Body = "no bundle"}, server_([this](Request request) {
        const std::lock_guard lock(mutex_);
        targets_.push_back(request.Method + " " + request.Target);
        return std::pair<Response, Delivery>(answer_, {});
      }) {}

std::string BundleHost::Location() const {
  return "https://127.0.0.1:" + std::to_string(server_.Port()) + "/helloworld.tgz";
}

void BundleHost::Set(Response answer) {
  const std::lock_guard lock(mutex_);
  answer_ = std::move(answer);
}

std::vector<std::string> BundleHost::Targets() const {
  const std::lock_guard lock(mutex_);
  return targets_;
}

}  // namespace orbisk::test
