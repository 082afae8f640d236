// Values in MessagePack. Both directions follow the type, so recursion is as deep as the schema and no deeper,
// and memory is taken for what the input holds, never for what it announces.
#pragma once

#include <string>
#include <string_view>

#include "base/result.h"
#include "toolkit/value/diagnostics.h"
#include "toolkit/value/schema.h"
#include "toolkit/value/value.h"

namespace orbisk::tf {

// Objects come with every member. Errors say where and what is wrong, and never quote a value: it may be a secret.
Result<Value> DecodeMessagePack(std::string_view bytes, const Type& type);

// A part that does not conform to the type is reported and goes out as null. The rest still arrives, because it may
// be the only record of an object that has just been created.
std::string EncodeMessagePack(const Value& value, const Type& type, Diagnostics& diagnostics);

}  // namespace orbisk::tf
