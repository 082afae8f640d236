// Values, paths and diagnostics in the protocol's messages.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "toolkit/server/methods.h"
#include "toolkit/value/diagnostics.h"
#include "toolkit/value/schema.h"
#include "toolkit/value/value.h"

namespace google::protobuf {
class MessageLite;
}  // namespace google::protobuf

namespace orbisk::tf {

namespace proto {
class Diagnostic;
class DynamicValue;
class Path;
}  // namespace proto

class SharedTexts;

// A value that is left out is null. `what` names the value in an error, as in "prior state". The values of one call
// may share their long texts.
Result<Value> FromMessage(const proto::DynamicValue& message, const Schema& schema, std::string_view what,
                          SharedTexts* shared = nullptr);

// Reports the parts that do not conform to the schema.
Diagnostics ToMessage(const Value& value, const Schema& schema, proto::DynamicValue& out);

// The bytes of a value that a request carries, where they lie among the request's parts: a rule tree can be megabytes
// long, and three times in one request, so it is read there rather than copied out first. Holds those parts until it
// is let go.
struct ValueBytes {
  std::vector<Request::Part> message_pack;  // In order; none if it came as JSON, or not at all.
  std::string json;
};

// FromMessage, from where a request's bytes lie.
Result<Value> FromBytes(ValueBytes bytes, const Schema& schema, std::string_view what, SharedTexts* shared = nullptr);

// Reads the message where the request's bytes lie, and frees them once it has.
bool Parse(Request request, google::protobuf::MessageLite& out);

// A request whose values, in the fields numbered, are taken aside as they lie, in that order, and left out of the
// message.
template <class Message, int... Fields>
struct Carrying {
  static constexpr std::array<int, sizeof...(Fields)> kFields = {Fields...};
  Message message;
  std::array<ValueBytes, sizeof...(Fields)> values;
};

bool Parse(Request request, google::protobuf::MessageLite& rest, std::span<const int> fields,
           std::span<ValueBytes> values);

template <class Message, int... Fields>
bool Parse(Request request, Carrying<Message, Fields...>& out) {
  return Parse(std::move(request), out.message, out.kFields, out.values);
}

// The message's bytes, exactly as it would write them in one piece. The bytes of a large value, which must be its
// first field, are moved into a piece of their own instead of being written out again.
Answer AnswerOf(google::protobuf::MessageLite& message, proto::DynamicValue* first);

// Both mend texts that are not valid UTF-8, over which Terraform would drop the whole answer.
void ToMessage(const Path& path, proto::Path& out);
void ToMessage(const Diagnostic& diagnostic, proto::Diagnostic& out);

}  // namespace orbisk::tf
