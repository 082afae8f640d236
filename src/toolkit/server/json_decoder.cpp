/*
 * Turns JSON into values by walking the text or tree and the type together. Decoder walks a parsed
 * tree, strictly for what Terraform sends and leniently for stored states, and stops at the first
 * fault. StoredStateReader pulls the same lenient result straight from the text, so it has to read
 * on after a fault and work out afterwards which one the tree walk would have met first. Both pass
 * scalars through Fitted and build objects with CompleteObject, so a change to what one accepts
 * must be matched in the other.
 */
#include "toolkit/server/json_decoder.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/json_reader.h"
#include "base/text.h"
#include "toolkit/server/conformance.h"

namespace orbisk::tf {
namespace {

std::string_view Name(Json::Kind kind) {
  // Indexed by Json::Kind, in the order of its enumerators.
  static constexpr std::string_view kNames[] = {"null", "a bool", "a number", "a string", "an array", "an object"};
  return kNames[std::to_underlying(kind)];
}

// A bool, a number or a string, whether it comes from a tree or straight from a text.
struct Scalar {
  // The text is only a view, so a Scalar must be used up before its tree goes or the reader moves
  // on.
  Json::Kind kind;
  std::string_view text;  // Of a number or a string.
  bool flag = false;

  static Scalar Of(const Json& json) {
    return {json.kind(), json.IsString() ? std::string_view(json.String()) : json.NumberText(), json.Bool()};
  }
};

// Nothing if the kinds differ, which leaves the choice between converting and failing to Fitted.
std::optional<Value> Exactly(const Scalar& scalar, Type::Kind kind) {
  if (kind == Type::Kind::kString && scalar.kind == Json::Kind::kString) return Value(scalar.text);
  if (kind == Type::Kind::kNumber && scalar.kind == Json::Kind::kNumber) return Value::Number(scalar.text);
  if (kind == Type::Kind::kBool && scalar.kind == Json::Kind::kBool) return Value(scalar.flag);
  return std::nullopt;
}

std::optional<Value> FromText(std::string_view text, Type::Kind kind) {
  if (kind != Type::Kind::kNumber && kind != Type::Kind::kBool) return std::nullopt;
  // An empty text stands for a number or bool that was not set. This is a value that is null,
  // unlike the nullopt of a text that does not fit.
  if (text.empty()) return Value();
  if (kind == Type::Kind::kNumber) return Value::Number(text);
  const auto flag = ParseBool(text);
  return flag.ok() ? std::optional(Value(*flag)) : std::nullopt;
}

// Numbers and bools turn into texts and texts into either, but a number never becomes a bool or
// the other way round.
std::optional<Value> Converted(const Scalar& scalar, Type::Kind kind) {
  if (scalar.kind == Json::Kind::kString) return FromText(scalar.text, kind);
  if (kind == Type::Kind::kString && scalar.kind == Json::Kind::kNumber) return Value(scalar.text);
  if (kind == Type::Kind::kString && scalar.kind == Json::Kind::kBool) return Value(Value(scalar.flag).Text());
  return std::nullopt;
}

// The exact match goes first, so a conversion is tried only where the kinds differ. If the type is
// a list, set, map or object, neither attempt yields anything and the mismatch is reported here.
Result<Value> Fitted(const Scalar& scalar, const Type& type, bool lenient, const Trail& trail) {
  auto primitive = Exactly(scalar, type.kind);
  if (!primitive && lenient) primitive = Converted(scalar, type.kind);
  if (!primitive) return trail.Mismatch(type, Name(scalar.kind));
  return *std::move(primitive);
}

struct Decoder {
  bool lenient = false;

  Result<Value> Read(const Json& json, const Type& type, const Trail& trail) const {
    using enum Type::Kind;
    // Null fits every type, so it is settled before the type is looked at.
    if (json.IsNull()) return Value();
    if (json.IsArray() && (type.kind == kList || type.kind == kSet)) return ReadElements(json, type, trail);
    if (json.IsObject() && type.kind == kMap) return ReadMap(json, *type.element, trail);
    if (json.IsObject() && type.kind == kObject) return ReadObject(json, *type.object, trail);
    // An array or object left over here met a type of another shape. It must not reach Scalar::Of,
    // which is for single values.
    if (json.IsArray() || json.IsObject()) return trail.Mismatch(type, Name(json.kind()));
    return Fitted(Scalar::Of(json), type, lenient, trail);
  }

  Result<Value> ReadElements(const Json& json, const Type& type, const Trail& trail) const {
    std::vector<Value> elements;
    elements.reserve(json.Elements().size());
    for (const Json& element : json.Elements()) {
      // The number of elements read so far is the index of this one.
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
    // The position after the last member found, where the next key is expected.
    size_t next = 0;
    for (const auto& [name, member] : json.Members()) {
      if (const auto position = MemberPosition(block, name, next)) {
        values[*position] = TRY(Read(member, block.members[*position].type, trail.Into(name)));
        next = *position + 1;
      } else if (!lenient) {
        // A lenient walk drops the key with all that is under it, and `next` stays where it was.
        return trail.Into(name).Fault("no such attribute");
      }
    }
    // Members that no key named are still null here, and CompleteObject puts in what stands for
    // them.
    return CompleteObject(block, std::move(values));
  }
};

// FitStoredState over a text as it is read, which builds no tree. Where that parses the whole text first and then
// fits it, this fits what it reads and reads on: a fault of the text outweighs one of fitting, and of a key given
// twice the last counts, with any fault of the one that it replaces, as the earlier position of its first time.
class StoredStateReader {
 public:
  explicit StoredStateReader(std::string_view text) : reader_(text) {}

  Result<Value> Read(const Type& type) {
    // Kept as a Result and not unwrapped yet: Finish must run even after a fault of fitting, so
    // that invalid JSON is what gets reported if both are wrong.
    Result<Value> value = Read(type, {});
    TRY(Result<void>(reader_.Finish()).Wrap("invalid JSON"));
    return value;
  }

 private:
  // Consumes exactly one JSON value on every path, also when it returns a fault. The loops below
  // count on that to find the next element or key.
  Result<Value> Read(const Type& type, const Trail& trail) {
    using enum Type::Kind;
    const Json::Kind kind = reader_.Peek();
    switch (kind) {
      case Json::Kind::kNull:
        reader_.Skip();
        return Value();
      case Json::Kind::kBool:
        return Fitted({.kind = kind, .flag = reader_.ReadBool()}, type, true, trail);
      case Json::Kind::kNumber:
        return Fitted({.kind = kind, .text = reader_.ReadNumber()}, type, true, trail);
      case Json::Kind::kString:
        // A string for a string needs no fitting and goes into the value directly.
        if (type.kind == kString) return Value(reader_.ReadOwnString());
        return Fitted({.kind = kind, .text = reader_.ReadString()}, type, true, trail);
      case Json::Kind::kArray:
        if (type.kind == kList || type.kind == kSet) return ReadElements(type, trail);
        break;
      case Json::Kind::kObject:
        if (type.kind == kMap) return ReadMap(*type.element, trail);
        if (type.kind == kObject) return ReadObject(*type.object, trail);
        break;
    }
    // Only an array or object of the wrong shape gets here, still unread. It is passed over so
    // that the reader stands behind it.
    reader_.Skip();
    return trail.Mismatch(type, Name(kind));
  }

  Result<Value> ReadElements(const Type& type, const Trail& trail) {
    std::vector<Value> elements;
    std::optional<Error> fault;
    for (bool more = reader_.FirstElement(); more; more = reader_.NextElement()) {
      // The first fault decides, so the remaining elements are read past but not fitted.
      if (fault) {
        reader_.Skip();
        continue;
      }
      Result<Value> element = Read(*type.element, trail.Into(elements.size()));
      if (!element.ok()) fault = element.error();
      if (!fault) elements.push_back(*std::move(element));
    }
    if (fault) return *std::move(fault);
    return Collection(type, std::move(elements));
  }

  // Entries are fitted even after a fault, because a later entry with the same key may replace the
  // faulty one.
  Result<Value> ReadMap(const Type& element, const Trail& trail) {
    std::vector<Value::Member> entries;
    std::vector<std::pair<size_t, Error>> faults;  // By entry.
    for (auto key = reader_.FirstKey(); key; key = reader_.NextKey()) {
      std::string name(*key);  // The reading of the entry reuses the key's place.
      Result<Value> entry = Read(element, trail.Into(name));
      // The size before the entry is added is its index. The null added for a faulty entry keeps
      // the later indexes right.
      if (!entry.ok()) faults.emplace_back(entries.size(), entry.error());
      entries.emplace_back(std::move(name), entry.ok() ? *std::move(entry) : Value());
    }
    if (const Error* fault = FirstFault(entries, faults)) return *fault;
    return Value::Object(std::move(entries));
  }

  // Of the faults of the entries that no later one replaces, that of the key that came first. None if a later entry
  // replaces each.
  static const Error* FirstFault(const std::vector<Value::Member>& entries,
                                 const std::vector<std::pair<size_t, Error>>& faults) {
    const auto named = [&](size_t at) {
      return [&, at](const Value::Member& entry) { return entry.first == entries[at].first; };
    };
    // With {"a": bad, "b": bad, "a": bad} the faults are at 0, 1 and 2. The one at 0 is dropped
    // because entry 2 replaces it, "b" came at 1, and the fault at 2 belongs to a key that came at
    // 0, so the second fault of "a" is returned.
    const Error* first = nullptr;
    size_t first_at = entries.size();
    for (const auto& [at, error] : faults) {
      if (std::any_of(entries.begin() + at + 1, entries.end(), named(at))) continue;
      const size_t came = std::find_if(entries.begin(), entries.end(), named(at)) - entries.begin();
      if (came < first_at) first = &error, first_at = came;
    }
    return first;
  }

  // Keeps at most one fault for each member, that of its latest value. If "b", "a" and "b" again
  // are all bad, `came` is 1 for "b" and 2 for "a", so the fault of the second "b" is returned; if
  // the second "b" is good, that of "a" is.
  Result<Value> ReadObject(const BlockSchema& block, const Trail& trail) {
    std::vector<Value> values(block.members.size());
    std::vector<size_t> came(block.members.size(), 0);  // When each member's key first came, counted from 1.
    std::vector<std::pair<size_t, Error>> faults;       // By member.
    size_t next = 0;
    size_t keys = 0;
    for (auto key = reader_.FirstKey(); key; key = reader_.NextKey()) {
      ++keys;
      const auto position = MemberPosition(block, *key, next);
      if (!position) {
        reader_.Skip();
        continue;
      }
      const MemberSchema& member = block.members[*position];
      // Set once, so a repeated key keeps its first place in the order.
      if (came[*position] == 0) came[*position] = keys;
      next = *position + 1;
      // The trail takes the name from the schema, as reading the value may overwrite the key.
      Result<Value> value = Read(member.type, trail.Into(member.name));
      // The new value replaces the old one together with its fault, whether or not it fits itself.
      std::erase_if(faults, [&](const auto& fault) { return fault.first == *position; });
      if (!value.ok()) faults.emplace_back(*position, value.error());
      values[*position] = value.ok() ? *std::move(value) : Value();
    }
    if (faults.empty()) return CompleteObject(block, std::move(values));
    return std::ranges::min(faults, {}, [&](const auto& fault) { return came[fault.first]; }).second;
  }

  JsonReader reader_;
};

}  // namespace

Result<Value> DecodeJson(std::string_view text, const Type& type) {
  // Checked before the parse, so a text that is both wrongly encoded and malformed is reported for
  // its encoding.
  if (!IsValidUtf8(text)) return Error("the text is not valid UTF-8");
  return Decoder().Read(TRY(Json::Parse(text)), type, {});
}

Result<Value> FitStoredState(const Json& stored, const Type& type) {
  return Decoder{.lenient = true}.Read(stored, type, {});
}

Result<Value> ReadStoredState(std::string_view text, const Type& type) { return StoredStateReader(text).Read(type); }

}  // namespace orbisk::tf
