#include "toolkit/server/json_decoder.h"

#include "base/text.h"
#include "toolkit/server/conformance.h"

namespace orbisk::tf {
namespace {

std::string_view Name(const Json& json) {
  static constexpr std::string_view kNames[] = {"null", "a bool", "a number", "a string", "an array", "an object"};
  return kNames[std::to_underlying(json.kind())];
}

std::optional<Value> Exactly(const Json& json, Type::Kind kind) {
  if (kind == Type::Kind::kString && json.IsString()) return Value(json.String());
  if (kind == Type::Kind::kNumber && json.IsNumber()) return Value::Number(json.NumberText());
  if (kind == Type::Kind::kBool && json.IsBool()) return Value(json.Bool());
  return std::nullopt;
}

std::optional<Value> FromText(const std::string& text, Type::Kind kind) {
  if (kind != Type::Kind::kNumber && kind != Type::Kind::kBool) return std::nullopt;
  if (text.empty()) return Value();
  if (kind == Type::Kind::kNumber) return Value::Number(text);
  const auto flag = ParseBool(text);
  return flag.ok() ? std::optional(Value(*flag)) : std::nullopt;
}

std::optional<Value> Converted(const Json& json, Type::Kind kind) {
  if (json.IsString()) return FromText(json.String(), kind);
  if (kind == Type::Kind::kString && json.IsNumber()) return Value(json.NumberText());
  if (kind == Type::Kind::kString && json.IsBool()) return Value(Value(json.Bool()).Text());
  return std::nullopt;
}

struct Decoder {
  bool lenient = false;

  Result<Value> Read(const Json& json, const Type& type, const Trail& trail) const {
    using enum Type::Kind;
    if (json.IsNull()) return Value();
    if (json.IsArray() && (type.kind == kList || type.kind == kSet)) return ReadElements(json, type, trail);
    if (json.IsObject() && type.kind == kMap) return ReadMap(json, *type.element, trail);
    if (json.IsObject() && type.kind == kObject) return ReadObject(json, *type.object, trail);
    auto primitive = Exactly(json, type.kind);
    if (!primitive && lenient) primitive = Converted(json, type.kind);
    if (!primitive) return trail.Mismatch(type, Name(json));
    return *std::move(primitive);
  }

  Result<Value> ReadElements(const Json& json, const Type& type, const Trail& trail) const {
    std::vector<Value> elements;
    elements.reserve(json.Elements().size());
    for (const Json& element : json.Elements()) {
      elements.push_back(TRY(Read(element, *type.element, trail.Into(elements.size()))));
    }
    return Collection(type, std::move(elements));
  }

  Result<Value> ReadMap(const Json& json, const Type& element, const Trail& trail) const {
    std::vector<Value::Member> entries;
    for (const auto& [key, entry] : json.Members())
      entries.emplace_back(key, TRY(Read(entry, element, trail.Into(key))));
    return Value::Object(std::move(entries));
  }

  Result<Value> ReadObject(const Json& json, const BlockSchema& block, const Trail& trail) const {
    std::vector<Value> values(block.members.size());
    size_t next = 0;
    for (const auto& [name, member] : json.Members()) {
      if (const auto position = MemberPosition(block, name, next)) {
        values[*position] = TRY(Read(member, block.members[*position].type, trail.Into(name)));
        next = *position + 1;
      } else if (!lenient) {
        return trail.Into(name).Fault("no such attribute");
      }
    }
    return CompleteObject(block, std::move(values));
  }
};

}  // namespace

Result<Value> DecodeJson(std::string_view text, const Type& type) {
  if (!IsValidUtf8(text)) return Error("the text is not valid UTF-8");
  return Decoder().Read(TRY(Json::Parse(text)), type, {});
}

Result<Value> FitStoredState(const Json& stored, const Type& type) {
  return Decoder{.lenient = true}.Read(stored, type, {});
}

}  // namespace orbisk::tf
