// Values, paths and diagnostics in the protocol's messages.
#pragma once

#include <string_view>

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

// Reads the message where the request's bytes lie, and frees them once it has.
bool Parse(Request request, google::protobuf::MessageLite& out);

// The message's bytes, exactly as it would write them in one piece. The bytes of a large value, which must be its
// first field, are moved into a piece of their own instead of being written out again.
Answer AnswerOf(google::protobuf::MessageLite& message, proto::DynamicValue* first);

// Both mend texts that are not valid UTF-8, over which Terraform would drop the whole answer.
void ToMessage(const Path& path, proto::Path& out);
void ToMessage(const Diagnostic& diagnostic, proto::Diagnostic& out);

}  // namespace orbisk::tf
