// The fixture of the client's tests, and the table of its operations: each area's rows instantiate the suite.
#pragma once

#include <gmock/gmock.h>

#include <functional>
#include <ostream>
#include <string>

#include "apiclient/scriptlets/client.h"
#include "tests/support/client/fixture.h"
#include "tests/support/outcome.h"

namespace orbisk::scriptlets {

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

  const Client client{session};
};

// An operation, run with a request of the row's own and with a blank one.
struct Call {
  std::function<Status(const Client&, const Context&)> filled;
  std::function<Status(const Client&, const Context&)> blank;
};

template <class Response, class Request>
Call Of(Result<Response> (Client::*operation)(const Context&, const Request&) const, Request request) {
  return {[=](const Client& client, const Context& ctx) { return (client.*operation)(ctx, request).status(); },
          [=](const Client& client, const Context& ctx) { return (client.*operation)(ctx, {}).status(); }};
}

template <class Request>
Call Of(Status (Client::*operation)(const Context&, const Request&) const, Request request) {
  return {[=](const Client& client, const Context& ctx) { return (client.*operation)(ctx, request); },
          [=](const Client& client, const Context& ctx) { return (client.*operation)(ctx, {}); }};
}

template <class Response>
Call Of(Result<Response> (Client::*operation)(const Context&) const) {
  const auto call = [=](const Client& client, const Context& ctx) { return (client.*operation)(ctx).status(); };
  return {call, call};
}

struct Row {
  Call call;
  const api::OperationSentinel* sentinel;  // Its name is the debug line, its text leads every failure.
  std::string request;                     // The method and the target.
  std::string body;                        // As sent; empty for none.
  int accepted;                            // Of 200, 201 and 204.
  std::string required;       // What follows "struct validation" for a blank request. Empty where nothing is checked.
  std::string answer = "{}";  // The body of the accepted answer.
  std::string content_type = "application/json";
};

std::string RowName(const testing::TestParamInfo<Row>& row);

inline void PrintTo(const Row& row, std::ostream* out) { *out << row.request; }

class Operations : public ClientTest, public testing::WithParamInterface<Row> {};

}  // namespace orbisk::scriptlets
