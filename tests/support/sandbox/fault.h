// What can go wrong with a request, for Sandbox::Inject.
//
//   sandbox.Inject("POST /zones/{zone}", Fault::Status(500).Skip(1).Times(2).AfterHandler());
#pragma once

#include <chrono>
#include <limits>
#include <optional>
#include <string>

#include "tests/support/sandbox/http.h"
#include "tests/support/sandbox/https_server.h"

namespace orbisk::test {

class Fault {
 public:
  static Fault Answer(Response response) { return {std::move(response), {}}; }
  // With problem details.
  static Fault Status(int status, std::string_view detail = "injected fault") {
    return Answer(Problem(status, detail));
  }
  // As a gateway might send it.
  static Fault Html(int status, std::string page = "<html><body><h1>Something went wrong</h1></body></html>") {
    return Answer({.Status = status, .Body = std::move(page), .ContentType = "text/html"});
  }
  // The handler runs, and the connection ends half-way through its answer.
  static Fault CutOff() { return Fault({}, {.How = Delivery::Manner::kCutOff}).AfterHandler(); }
  // The connection ends without an answer.
  static Fault Drop() { return {{}, {.How = Delivery::Manner::kDropped}}; }
  // No answer, until the client gives up.
  static Fault Stall() { return {{}, {.How = Delivery::Manner::kDropped, .Delay = std::chrono::hours(24)}}; }
  // An answer whose body holds so many bytes, compressed or not, sent for as long as the client reads it.
  static Fault Flood(int64_t bytes, bool gzip = false) {
    return Fault({}, {.How = Delivery::Manner::kFlood, .FloodBytes = bytes, .Gzip = gzip});
  }
  // The handler runs, and its answer comes this much later, in real time.
  static Fault Delay(std::chrono::milliseconds delay) { return Fault({}, {.Delay = delay}).AfterHandler(); }

  // Lets so many matching requests pass first.
  Fault Skip(int requests) && { return With(&Fault::skip_, requests); }
  // Once, unless told otherwise.
  Fault Times(int requests) && { return With(&Fault::times_, requests); }
  Fault Always() && { return With(&Fault::times_, std::numeric_limits<int>::max()); }
  // The request takes effect although the client does not hear of it.
  Fault AfterHandler() && { return With(&Fault::after_handler_, true); }

 private:
  friend class Sandbox;

  Fault(std::optional<Response> answer, Delivery delivery) : answer_(std::move(answer)), delivery_(delivery) {}

  template <class T>
  Fault With(T Fault::* member, T value) {
    this->*member = value;
    return std::move(*this);
  }

  std::optional<Response> answer_;
  Delivery delivery_;
  int skip_ = 0;
  int times_ = 1;
  bool after_handler_ = false;
};

}  // namespace orbisk::test
