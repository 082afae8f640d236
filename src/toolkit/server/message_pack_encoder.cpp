/*
 * Turns a value into MessagePack by walking it and its schema type together, where the type
 * decides the form written. Write handles one value, and the list, map and object writers call it
 * again for what they hold, all appending to one string. Where value and type disagree, an error
 * is reported and a null or the member's absent value is written instead, so the walk goes on and
 * one call can report several errors.
 */
#include <bit>
#include <cstdint>
#include <span>

#include "base/text.h"
#include "toolkit/server/conformance.h"
#include "toolkit/server/message_pack.h"

namespace orbisk::tf {
namespace {

// The lead bytes of one family: a size below the limit goes into the first; the second is followed by 16 bits, and
// its successor by 32.
struct Family {
  uint8_t small;
  size_t small_limit;
  uint8_t wide;
};

// A text of 5 bytes starts with a5, which is 0xa0 | 5; one of 40 starts with da 00 28. The bits
// below each limit are clear in the small lead byte, so the size fits into them.
constexpr Family kText{0xa0, 32, 0xda};
constexpr Family kArray{0x90, 16, 0xdc};
constexpr Family kMap{0x80, 16, 0xde};

constexpr uint8_t kNil = 0xc0;
constexpr uint8_t kFalse = 0xc2;
constexpr uint8_t kTrue = 0xc3;
constexpr uint8_t kFloat64 = 0xcb;
constexpr uint8_t kInt64 = 0xd3;
constexpr uint8_t kOneByteExtension = 0xd4;

// For what follows a text that does not fit, without another copy.
constexpr size_t kRoomAfterText = 4 << 10;

// Compares kinds only: elements and members are checked when Write reaches them. Lists and sets
// pass for each other, as do maps and objects, and null and unknown values conform to every type.
bool Conforms(const Value& value, Type::Kind kind) {
  switch (value.kind()) {
    case Value::Kind::kBool:
      return kind == Type::Kind::kBool;
    case Value::Kind::kNumber:
      return kind == Type::Kind::kNumber;
    case Value::Kind::kString:
      return kind == Type::Kind::kString;
    case Value::Kind::kList:
    case Value::Kind::kSet:
      return kind == Type::Kind::kList || kind == Type::Kind::kSet;
    case Value::Kind::kObject:
      return kind == Type::Kind::kMap || kind == Type::Kind::kObject;
    default:
      return true;
  }
}

std::string_view Name(const Value& value) {
  // Indexed by the kind's number, so the order has to follow Value::Kind.
  static constexpr std::string_view kNames[] = {"null",     "an unknown value", "a bool", "a number",
                                                "a string", "a list",           "a set",  "an object"};
  return kNames[std::to_underlying(value.kind())];
}

class Encoder {
 public:
  Encoder(std::string& out, Diagnostics& diagnostics) : out_(out), diagnostics_(diagnostics) {}

  void Write(const Value& value, const Type& type, const Trail& trail) {
    if (value.IsUnknown()) return Put(kOneByteExtension, 0, 2);
    if (value.IsNull() || !Check(value, type, trail)) return Put(kNil);
    switch (type.kind) {
      case Type::Kind::kString:
        return WriteText(value.String());
      case Type::Kind::kNumber:
        return WriteNumber(value);
      case Type::Kind::kBool:
        return Put(value.Bool() ? kTrue : kFalse);
      case Type::Kind::kList:
        return WriteElements(value, *type.element, trail);
      case Type::Kind::kSet:
        return WriteElements(AsSet(value), *type.element, trail);
      case Type::Kind::kMap:
        return WriteMap(value, *type.element, trail);
      case Type::Kind::kObject:
        return WriteObject(value, *type.object, trail);
    }
  }

 private:
  static Value AsSet(const Value& value) {
    return value.kind() == Value::Kind::kSet ? value : Value::Set({value.Elements().begin(), value.Elements().end()});
  }

  bool Check(const Value& value, const Type& type, const Trail& trail) {
    if (Conforms(value, type.kind)) return true;
    Report(trail.Mismatch(type, Name(value)));
    return false;
  }

  void Report(const Error& error) { diagnostics_.AddError("The provider produced an invalid value", error.Text()); }

  void WriteElements(const Value& value, const Type& element, const Trail& trail) {
    PutSize(kArray, value.Size());
    for (size_t i = 0; i < value.Size(); ++i) Write(value[i], element, trail.Into(i));
  }

  void WriteMap(const Value& value, const Type& element, const Trail& trail) {
    PutSize(kMap, value.Size());
    for (const auto& [key, entry] : value.Members()) {
      WriteText(key);
      Write(entry, element, trail.Into(key));
    }
  }

  // The value's members and the block's are both in the order of their names, so one walk pairs them.
  void WriteObject(const Value& value, const BlockSchema& block, const Trail& trail) {
    const std::span<const Value::Member> members = value.Members();
    for (auto known = block.members.begin(); const auto& [name, member] : members) {
      // Stays -1 if the schema's names run out, which counts as not found too. With a and c in the
      // schema, a value's b stops at c with an order above 0 and is reported; the walk goes on
      // from c.
      int order = -1;
      while (known != block.members.end() && (order = known->name.compare(name)) < 0) ++known;
      if (order != 0) Report(trail.Into(name).Fault("no such attribute"));
    }
    static const Value absent;
    // The schema sets the count: each of its members gets an entry, whether the value has it or
    // not, and the members reported above get none.
    PutSize(kMap, block.members.size());
    for (auto next = members.begin(); const MemberSchema& member : block.members) {
      int order = -1;
      while (next != members.end() && (order = next->first.compare(member.name)) < 0) ++next;
      WriteMember(order == 0 ? (next++)->second : absent, member, trail.Into(member.name));
    }
  }

  void WriteMember(const Value& value, const MemberSchema& member, const Trail& trail) {
    WriteText(member.name);
    // Checked here as well as in Write, so that a mismatch is reported once and replaced by
    // Absent(member), not by the nil that Write would put.
    Write(value.IsNull() || !Check(value, member.type, trail) ? Absent(member) : value, member.type, trail);
  }

  // As a float, 0.1 would come back as 0.1000000000000000055; as text it stays what the user wrote.
  void WriteNumber(const Value& number) {
    if (number.IsWholeNumber()) return WriteInteger(number.Int());
    const std::string text = number.Text();
    text.ends_with("Inf") ? Put(kFloat64, std::bit_cast<uint64_t>(number.Float()), 8) : WriteText(text);
  }

  void WriteInteger(int64_t number) {
    // The cast is the whole one-byte form: 5 becomes 05 and -1 becomes ff. 200 is out of that
    // range and takes nine bytes, d3 first and c8 last.
    number >= -32 && number <= 127 ? Put(static_cast<uint8_t>(number)) : Put(kInt64, number, 8);
  }

  void WriteText(std::string_view text) {
    // Mended before the size is put, as mending can change the length. Map keys and member names
    // pass through here too.
    if (!IsValidUtf8(text)) return WriteText(ToValidUtf8(text));
    PutSize(kText, text.size());
    // A long text, such as a rule tree, would otherwise double the room of the bytes, and then again for the few that
    // follow it: twice its size copied, and three times taken.
    if (text.size() > out_.capacity() - out_.size()) out_.reserve(out_.size() + text.size() + kRoomAfterText);
    out_ += text;
  }

  void PutSize(const Family& family, size_t size) {
    if (size < family.small_limit) return Put(family.small | size);
    size <= UINT16_MAX ? Put(family.wide, size, 2) : Put(family.wide + 1, size, 4);
  }

  // Writes the lowest bytes of bits, as many as width says, highest first: 0x0128 with a width of
  // 2 gives 01, then 28.
  void Put(uint8_t lead, uint64_t bits = 0, int width = 0) {
    out_ += static_cast<char>(lead);
    while (width-- > 0) out_ += static_cast<char>(bits >> (8 * width));
  }

  std::string& out_;
  Diagnostics& diagnostics_;
};

}  // namespace

std::string EncodeMessagePack(const Value& value, const Type& type, Diagnostics& diagnostics) {
  std::string bytes;
  // The empty trail stands for the value as a whole. Bytes come back even after errors, so only
  // the diagnostics tell of them.
  Encoder(bytes, diagnostics).Write(value, type, {});
  return bytes;
}

}  // namespace orbisk::tf
