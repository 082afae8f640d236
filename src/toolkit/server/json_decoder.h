// Values from JSON. Objects come with every member. Errors say where and what is wrong, and never quote a value.
#pragma once

#include <string_view>

#include "base/json.h"
#include "base/result.h"
#include "toolkit/value/schema.h"
#include "toolkit/value/value.h"

namespace orbisk::tf {

// A value that Terraform sent, which must conform to the type.
Result<Value> DecodeJson(std::string_view text, const Type& type);

// A state that was stored under an earlier schema: drops undeclared keys, and converts between texts and the numbers
// or bools that they spell.
Result<Value> FitStoredState(const Json& stored, const Type& type);

// The same from the stored text, as Json::Parse and then FitStoredState would give it, with "invalid JSON: " before a
// fault of the text, but without the tree: a stored rule tree is a text of megabytes, mostly escapes.
Result<Value> ReadStoredState(std::string_view text, const Type& type);

}  // namespace orbisk::tf
