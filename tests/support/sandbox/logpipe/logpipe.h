// The log-stream service. A stream that is activated or deactivated stays "ACTIVATING" or "DEACTIVATING" for as many
// reads as PendingPolls says when the change is made, and for ever while Hold is set. It never changes while on its
// way, and is deleted only when it is not active. Its destination comes back without the secrets.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tests/support/sandbox/sandbox.h"

namespace orbisk::test {

class Logpipe {
 public:
  explicit Logpipe(Sandbox& sandbox);

  struct Stream {
    int64_t ID = 0;
    json Configuration;  // The body of the latest create or update, as it was sent.
    std::string Status;
    int PollsLeft = 0;
    int64_t Version = 1;
    std::vector<json> History;
  };
  // By stream ID.
  std::map<int64_t, Stream> Streams;
  int PendingPolls = 2;
  bool Hold = false;
  // Answers with the dataset fields of every stream in the reverse of the order in which they were sent.
  bool ReverseFields = false;

  // The fields that any stream may log.
  std::vector<json> DatasetFields;

  // What the examples of examples/ name and do not create: the active stream 12345 of the group 12345, "site logs",
  // activated in its version 1 and again, once changed, in its version 2.
  void AddWhatTheExamplesName();

  // A stream as the API gives it.
  json Version(int64_t id) const;

 private:
  void RouteStreams(Sandbox& sandbox);
  void RouteActivations(Sandbox& sandbox);
  void RouteLists(Sandbox& sandbox);

  Stream& Existing(const Request& request);
  Stream& Settled(const Request& request);
  void Change(Stream& stream, std::string status);
  void Advance(Stream& stream);

  int64_t next_stream_ = 5'000'000'001;
};

}  // namespace orbisk::test
