/*
 * Takes each HTTPS request along a fixed path: it is recorded, its signature is checked, a fault
 * may step in, and the best route's handler makes the answer. One mutex is held along the whole
 * path and guards the routes, faults, record and complaints that tests set up and read. It is not
 * recursive, so a handler must not call a public method that takes it. An exception other than a
 * Refusal becomes a complaint for the test as well as an error answer.
 */
#include "tests/support/sandbox/sandbox.h"

#include <sstream>
#include <utility>

namespace orbisk::test {
namespace {

void CheckQuery(const Request& request, const RequestPattern& route) {
  for (const auto& [name, value] : request.QueryPairs()) {
    // accountSwitchKey is let through on every route, without being in its pattern.
    if (!route.Knows(name) && name != "accountSwitchKey") Complain("unknown query parameter " + name);
  }
}

}  // namespace

Sandbox::Sandbox() : server_([this](Request request) { return Serve(std::move(request)); }) {
  WriteText(CertificateFile(), server_.CertificatePem());
}

Sandbox::~Sandbox() = default;

std::string Sandbox::Host() const { return "127.0.0.1:" + std::to_string(server_.Port()); }

Environment Sandbox::Env() const {
  return {{"ORBISK_HOST", Host()},
          {"ORBISK_CLIENT_TOKEN", default_credentials_.ClientToken},
          {"ORBISK_CLIENT_SECRET", default_credentials_.ClientSecret},
          {"ORBISK_ACCESS_TOKEN", default_credentials_.AccessToken},
          {"SSL_CERT_FILE", CertificateFile()}};
}

void Sandbox::Locked(const std::function<void()>& action) const {
  const std::lock_guard lock(mutex_);
  action();
}

void Sandbox::Accept(Credentials credentials) {
  Locked([&] { accepted_.push_back(std::move(credentials)); });
}

void Sandbox::Route(std::string_view pattern, Handler handler) {
  Locked([&] { routes_.emplace_back(pattern, std::move(handler)); });
}

void Sandbox::Inject(std::string_view pattern, Fault fault) {
  Locked([&] { faults_.emplace_back(pattern, std::move(fault)); });
}

void Sandbox::ClearFaults() {
  Locked([&] { faults_.clear(); });
}

void Sandbox::ClearRequests() {
  Locked([&] { requests_.clear(); });
}

std::vector<Request> Sandbox::Matching(const RequestPattern& pattern) const {
  std::vector<Request> matching;
  for (const Request& request : requests_) {
    if (pattern.Match(request)) matching.push_back(request);
  }
  return matching;
}

std::vector<Request> Sandbox::Requests(std::string_view pattern) const {
  const std::lock_guard lock(mutex_);
  return Matching(RequestPattern(pattern));
}

std::vector<Request> Sandbox::Writes() const {
  std::vector<Request> writes = Requests();
  std::erase_if(writes, [](const Request& request) { return request.Method == "GET" || request.Method == "HEAD"; });
  return writes;
}

void Sandbox::AwaitRequests(std::string_view pattern, size_t count) const {
  const RequestPattern wanted(pattern);
  std::unique_lock lock(mutex_);
  // The wait gives up the mutex, and Serve holds it until the answer is made, so a request counted
  // here has had its handler run.
  if (!arrival_.wait_for(lock, std::chrono::minutes(1), [&] { return Matching(wanted).size() >= count; })) {
    throw std::runtime_error("the sandbox waited in vain for " + std::string(pattern));
  }
}

std::vector<std::string> Sandbox::TakeComplaints() {
  const std::lock_guard lock(mutex_);
  return std::exchange(complaints_, {});
}

std::pair<Response, Delivery> Sandbox::Serve(Request given) {
  const std::lock_guard lock(mutex_);
  Request& request = requests_.emplace_back(std::move(given));
  arrival_.notify_all();
  try {
    request.ClientToken = Signatory(request, accepted_);
  } catch (const std::exception& reason) {
    // The faults are not consulted, so a badly signed request uses up none of their turns.
    return {Complaint(401, request, reason), {}};
  }
  return ServeSigned(request);
}

std::pair<Response, Delivery> Sandbox::ServeSigned(Request& request) {
  const Fault* fault = NextFault(request);
  if (!fault) return {Dispatch(request), {}};
  // With after_handler_ the product's state changes even if the client is then given another
  // answer. Otherwise the handler does not run, and a fault without an answer gives a default
  // Response.
  const Response handled = fault->after_handler_ ? Dispatch(request) : Response{};
  return {fault->answer_.value_or(handled), fault->delivery_};
}

const Fault* Sandbox::NextFault(const Request& request) {
  for (auto& [pattern, fault] : faults_) {
    if (fault.times_ == 0 || !pattern.Match(request)) continue;
    // Skipping leaves the request to later faults. With skip_ 2 and times_ 1, the third matching
    // request that gets here is hit, and the fault is then spent.
    if (fault.skip_ > 0) {
      --fault.skip_;
      continue;
    }
    --fault.times_;
    return &fault;
  }
  return nullptr;
}

Response Sandbox::Dispatch(Request& request) try {
  const std::pair<RequestPattern, Handler>* best = nullptr;
  for (const auto& route : routes_) {
    // The >= lets the later of two equals win. /zones/{zone} scores 2, as the empty first segment
    // counts, and /zones/default scores 3.
    if (route.first.Match(request) && (!best || route.first.Precision() >= best->first.Precision())) best = &route;
  }
  // Not a 404, which a client could take for an object that is gone.
  if (!best) Complain("unknown route");
  CheckQuery(request, best->first);
  request.Parameters = *best->first.Match(request);
  return best->second(request);
} catch (const Refusal& refusal) {
  // An answer the product meant to give, so it leaves no complaint, unlike the exceptions below.
  return refusal.Answer;
} catch (const std::exception& reason) {
  return Complaint(400, request, reason);
}

Response Sandbox::Complaint(int status, const Request& request, const std::exception& reason) {
  std::ostringstream text;
  text << reason.what() << ": " << request;
  complaints_.push_back(text.str());
  return Problem(status, "sandbox: " + std::string(reason.what()));
}

}  // namespace orbisk::test
