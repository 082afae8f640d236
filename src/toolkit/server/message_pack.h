// Values in MessagePack. Both directions follow the type, so recursion is as deep as the schema and no deeper,
// and memory is taken for what the input holds, never for what it announces.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "toolkit/value/diagnostics.h"
#include "toolkit/value/schema.h"
#include "toolkit/value/value.h"

namespace orbisk::tf {

// The long texts that the values of one call hold, such as a rule tree that is in its prior state, its configuration
// and its plan: each is held once, and values that hold it compare at once.
class SharedTexts {
 public:
  static constexpr size_t kLong = 64 << 10;

  // The value of a text held already, if there is one.
  const Value* Find(std::string_view text) const;
  void Hold(Value text) { held_.push_back(std::move(text)); }
  std::span<const Value> held() const { return held_; }

 private:
  std::vector<Value> held_;
};

// Objects come with every member. Errors say where and what is wrong, and never quote a value: it may be a secret.
// A long text that `shared` holds already is taken from there; one that it does not, it holds from then on.
Result<Value> DecodeMessagePack(std::string_view bytes, const Type& type, SharedTexts* shared = nullptr);
// The same, of bytes that lie in pieces, one after the other.
Result<Value> DecodeMessagePack(std::span<const std::string_view> pieces, const Type& type,
                                SharedTexts* shared = nullptr);

// A part that does not conform to the type is reported and goes out as null. The rest still arrives, because it may
// be the only record of an object that has just been created.
std::string EncodeMessagePack(const Value& value, const Type& type, Diagnostics& diagnostics);

}  // namespace orbisk::tf
