// Puts schemas into the protocol's messages. For one thread.
#pragma once

#include <map>
#include <string_view>
#include <tuple>

#include "toolkit/value/schema.h"

namespace orbisk::tf {

namespace proto {
class Block;
class NestedBlock;
class Schema;
}  // namespace proto

// A block that several places share becomes one message that they all point to, so the cost is that of the distinct
// shapes. For that, all the messages given to one publisher must lie on one arena.
class SchemaPublisher {
 public:
  void Publish(const Schema& schema, proto::Schema& out);

 private:
  void Fill(const BlockSchema& block, proto::Block& out);
  void Nest(const MemberSchema& member, proto::NestedBlock& out);

  // A block's message also carries the description and the deprecation of the member that holds it.
  std::map<std::tuple<const BlockSchema*, std::string_view, bool>, proto::Block*> published_;
};

}  // namespace orbisk::tf
