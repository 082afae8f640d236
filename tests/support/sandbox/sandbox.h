// A stateful stand-in for the platform, over real HTTPS on the loopback address.
//
// It checks every signature, and refuses routes, query parameters and bodies that it does not know. A product is a
// class that holds its state and adds its routes:
//
//   Dns::Dns(Sandbox& sandbox) {
//     sandbox.Route("GET /zones/{zone}?view", [this](const Request& request) {
//       return Ok(Find(zones_, request.Param("zone"), "zone"));
//     });
//   }
//
// Every method may be called from any thread, but not from a handler. Handlers run one at a time, so a product's state
// needs no lock; a test may touch it freely between Terraform's runs, and through Locked during one.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/process.h"
#include "tests/support/sandbox/fault.h"
#include "tests/support/sandbox/http.h"
#include "tests/support/sandbox/https_server.h"
#include "tests/support/sandbox/request_pattern.h"
#include "tests/support/sandbox/signature.h"

namespace orbisk::test {

class Sandbox {
 public:
  using Handler = std::function<Response(const Request&)>;

  // Serves on a free port, with a new certificate and new credentials, until the object ends.
  Sandbox();
  ~Sandbox();

  std::string Host() const;  // With the port.
  std::string CertificateFile() const { return folder_ / "certificate.pem"; }
  const Credentials& DefaultCredentials() const { return default_credentials_; }
  // The variables that point the provider here: the host, the default credentials and SSL_CERT_FILE.
  Environment Env() const;
  // Honours these credentials too.
  void Accept(Credentials credentials);

  // Patterns are described at RequestPattern. Of the routes that match, the one with the most literal segments is
  // taken, and of those the latest: so a test can replace a product's route.
  void Route(std::string_view pattern, Handler handler);

  // Faults for the same request take their turns in the order of injection.
  void Inject(std::string_view pattern, Fault fault);
  void ClearFaults();

  // In order of arrival, whatever became of them.
  std::vector<Request> Requests(std::string_view pattern = "* /**") const;
  // Those that are neither GET nor HEAD.
  std::vector<Request> Writes() const;
  void ClearRequests();
  // Returns once so many are on record and their handlers have run. Throws after a minute.
  void AwaitRequests(std::string_view pattern, size_t count = 1) const;
  int Connections() const { return server_.Connections(); }
  void CloseConnections() { server_.CloseConnections(); }

  // What was wrong with the requests since the last call: bad signatures, unknown routes, malformed bodies.
  std::vector<std::string> TakeComplaints();

  // Runs the action while no handler runs.
  void Locked(const std::function<void()>& action) const;

 private:
  std::pair<Response, Delivery> Serve(Request request);
  std::pair<Response, Delivery> ServeSigned(Request& request);
  Response Dispatch(Request& request);
  Response Complaint(int status, const Request& request, const std::exception& reason);
  const Fault* NextFault(const Request& request);
  std::vector<Request> Matching(const RequestPattern& pattern) const;

  const TemporaryFolder folder_;
  const Credentials default_credentials_ = Credentials::Random();

  mutable std::mutex mutex_;
  mutable std::condition_variable arrival_;
  std::vector<Credentials> accepted_{default_credentials_};
  std::vector<std::pair<RequestPattern, Handler>> routes_;
  std::vector<std::pair<RequestPattern, Fault>> faults_;
  std::vector<Request> requests_;
  std::vector<std::string> complaints_;

  HttpsServer server_;  // Last, so that it stops first.
};

}  // namespace orbisk::test
