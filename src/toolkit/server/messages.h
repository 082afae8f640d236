// Values, paths and diagnostics in the protocol's messages.
#pragma once

#include <string_view>

#include "base/result.h"
#include "toolkit/value/diagnostics.h"
#include "toolkit/value/schema.h"
#include "toolkit/value/value.h"

namespace orbisk::tf {

namespace proto {
class Diagnostic;
class DynamicValue;
class Path;
}  // namespace proto

// A value that is left out is null. `what` names the value in an error, as in "prior state".
Result<Value> FromMessage(const proto::DynamicValue& message, const Schema& schema, std::string_view what);

// Reports the parts that do not conform to the schema.
Diagnostics ToMessage(const Value& value, const Schema& schema, proto::DynamicValue& out);

// Both mend texts that are not valid UTF-8, over which Terraform would drop the whole answer.
void ToMessage(const Path& path, proto::Path& out);
void ToMessage(const Diagnostic& diagnostic, proto::Diagnostic& out);

}  // namespace orbisk::tf
