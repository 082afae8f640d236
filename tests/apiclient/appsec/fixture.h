// The fixture of the client's tests, and the table of its operations: each file of rows instantiates the suite.
//
//   INSTANTIATE_TEST_SUITE_P(Configurations, Operations, testing::ValuesIn(std::vector<Row>{
//       {Of(&Client::GetConfiguration, {7}), "GetConfiguration", "get configuration", "GET ~/configs/7", "",
//        {200}, "ConfigID!."},
//   }), RowName);
#pragma once

#include <gmock/gmock.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "apiclient/appsec/client.h"
#include "tests/support/client/fixture.h"
#include "tests/support/outcome.h"

namespace orbisk::appsec {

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
  std::string Sent() const;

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

struct Row {
  Call call;
  std::string logged;         // The debug line.
  std::string words;          // Before " request failed: ".
  std::string request;        // The method and the target; "~" stands for /appsec/v1.
  std::string body;           // As sent; empty for none.
  std::vector<int> accepted;  // Of 200, 201 and 204.
  std::string required;       // What "struct validation: " says of a blank request, "!" for ": cannot be blank".
                              // Empty for an operation that checks nothing and sends a blank request too.
  std::string answer = "{}";  // The body of an accepted answer other than 204.
  bool decodes = true;        // Whether it reads that body at all.
  bool logs = true;           // Whether it logs its name.
  std::string failed = " request failed: ";  // What follows the words, before the cause.
  std::string wrapping;                      // Before its refusals and its findings, where it wraps them.
};

std::string RowName(const testing::TestParamInfo<Row>& row);

// A failure names the row by its request.
inline void PrintTo(const Row& row, std::ostream* out) { *out << row.request; }

// One test for each row, whose parts each begin afresh.
class Operations : public ClientTest, public testing::WithParamInterface<Row> {
 protected:
  void SendsItsRequest(const Row& row);
  void AcceptsItsStatusesOnly(const Row& row);
  void WordsItsFailures(const Row& row);
  void ChecksItsRequestAfterLoggingItsName(const Row& row);
};

}  // namespace orbisk::appsec
