/*
 * Decodes MessagePack in two layers. Scanner cuts the pieces of input into tokens, and Decoder
 * recurses along the type, taking one token for each value or key and building the value from it.
 * Texts stay views for as long as possible: into the input, into a string the scanner gathered, or
 * into a text that SharedTexts holds. Scanner and Decoder use the same SharedTexts, so a long text
 * that Decoder holds is recognised by the scanner when it comes again, even later in the same
 * input.
 */
#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <deque>
#include <span>

#include "base/text.h"
#include "toolkit/server/conformance.h"
#include "toolkit/server/message_pack.h"

namespace orbisk::tf {
namespace {

// One item's head, with its content unless it is an array or a map.
struct Token {
  // Name() indexes its table by this order, so the two must change together.
  enum class Kind { kNil, kExtension, kBool, kUnsigned, kSigned, kFloat, kText, kArray, kMap, kInvalid };

  Kind kind = Kind::kInvalid;
  uint64_t bits = 0;  // The flag, the integer, the bits of a double, or the number of entries.
  // A view that owns nothing: it lies in the input, in a gathered string or in a held text.
  std::string_view text;

  std::string_view Name() const {
    // NaN is refused as a number, and the error would otherwise read "expected a number, found a
    // number".
    if (kind == Kind::kFloat && std::isnan(std::bit_cast<double>(bits))) return "NaN";
    static constexpr std::string_view kNames[] = {"null",     "an unknown value", "a bool",   "a number",
                                                  "a number", "a number",         "a string", "an array",
                                                  "a map",    "an invalid byte"};
    return kNames[std::to_underlying(kind)];
  }
};

// Over bytes that may lie in several pieces. An item that spans two is gathered, and kept until the scanner goes,
// unless it is a long text that `known` holds already: that is passed over where it lies, and read as the one held.
class Scanner {
 public:
  Scanner(std::span<const std::string_view> pieces, const SharedTexts* known) : pieces_(pieces), known_(known) {}

  // Settles first, so that empty pieces at the end do not count as data.
  bool AtEnd() {
    Settle();
    return rest_.empty();
  }

  // The gathered text that `text` is, to keep.
  std::optional<std::string> Release(std::string_view text) {
    // Compared by address: only a text that was just gathered begins where the last gathered
    // string does. One that lies in the input or is held already is not the scanner's to give
    // away.
    if (gathered_.empty() || text.empty() || text.data() != gathered_.back().data()) return std::nullopt;
    return std::move(gathered_.back());
  }

  // Nothing if the input ends before the token does.
  std::optional<Token> Next() {
    const Token token = Scan(static_cast<uint8_t>(Integer(1)));
    // Past the end, Scan makes a token of whatever bytes it got, and this flag voids it. It is
    // never reset, so every later call yields nothing either.
    return cut_short_ ? std::nullopt : std::optional(token);
  }

 private:
  using enum Token::Kind;

  // The tests run upwards, and each relies on the lower lead bytes having returned already.
  Token Scan(uint8_t lead) {
    // Within a family, each lead byte doubles the width of the one before.
    const auto width = [lead](int first, size_t narrowest = 1) { return narrowest << (lead - first); };
    if (lead <= 0x7f) return {kUnsigned, lead};
    // The low bits hold the count: 0x83 is a map of 3 entries.
    if (lead <= 0x8f) return {kMap, lead & 0x0fU};
    if (lead <= 0x9f) return {kArray, lead & 0x0fU};
    if (lead <= 0xbf) return {kText, 0, Take(lead & 0x1fU)};
    if (lead == 0xc0) return {kNil};
    if (lead == 0xc1) return {kInvalid};
    if (lead <= 0xc3) return {kBool, lead == 0xc3};
    // Binary data is taken as text. The length has 1, 2 or 4 bytes: 0xc5 is one above 0xc4, so its
    // width is 1 << 1 = 2.
    if (lead <= 0xc6) return {kText, 0, Take(Integer(width(0xc4)))};
    // One byte more than the length says, for the extension's type.
    if (lead <= 0xc9) return {kExtension, 0, Take(Integer(width(0xc7)) + 1)};
    if (lead == 0xca) return {kFloat, WidenedFloat()};
    if (lead == 0xcb) return {kFloat, Integer(8)};
    if (lead <= 0xcf) return {kUnsigned, Integer(width(0xcc))};
    if (lead <= 0xd3) return Signed(Integer(width(0xd0)), width(0xd0));
    // These have no length field: the lead byte gives 1 to 16 bytes of data, and the type adds
    // one.
    if (lead <= 0xd8) return {kExtension, 0, Take(width(0xd4) + 1)};
    if (lead <= 0xdb) return {kText, 0, Take(Integer(width(0xd9)))};
    if (lead <= 0xdd) return {kArray, Integer(width(0xdc, 2))};
    if (lead <= 0xdf) return {kMap, Integer(width(0xde, 2))};
    // From 0xe0 on, the lead byte is itself a negative number of 8 bits: 0xff is -1.
    return Signed(lead, 1);
  }

  static Token Signed(uint64_t bits, size_t width) {
    // Shifting up puts the sign bit at the top, and shifting back down copies it into the spare
    // bits. The byte 0xfe with width 1 has 56 spare bits and becomes -2.
    const size_t spare = 64 - 8 * width;
    return {kSigned, static_cast<uint64_t>(static_cast<int64_t>(bits << spare) >> spare)};
  }

  uint64_t WidenedFloat() {
    // Every float is exactly a double, so one token kind serves both.
    return std::bit_cast<uint64_t>(double{std::bit_cast<float>(static_cast<uint32_t>(Integer(4)))});
  }

  uint64_t Integer(size_t width) {
    uint64_t bits = 0;
    // The first byte is the highest: 0x01 0x2c gives 1 << 8 | 0x2c = 300. Without the cast, a char
    // that is signed would spread its sign over the higher bits.
    for (const char byte : Take(width)) bits = bits << 8 | static_cast<uint8_t>(byte);
    return bits;
  }

  std::string_view Take(size_t size) {
    Settle();
    // Only an item that the current piece does not hold whole takes the slow way. The others are
    // views that cost no copy.
    if (size > rest_.size()) return Spanning(size);
    const std::string_view taken = rest_.substr(0, size);
    rest_.remove_prefix(size);
    return taken;
  }

  // Gathering a long text only to find that it is held already would take as much memory again, for a moment.
  std::string_view Spanning(size_t size) {
    if (known_ != nullptr && size >= SharedTexts::kLong) {
      for (const Value& held : known_->held()) {
        const std::string& text = held.String();
        // Ahead moves nothing, so after a failed comparison the next held text, or Gather, starts
        // from the same place.
        if (text.size() == size && Ahead(text)) {
          Skip(size);
          // Returning the held string itself lets SharedTexts::Find know it by its address.
          return text;
        }
      }
    }
    return Gather(size);
  }

  // Whether the bytes ahead begin with `text`.
  bool Ahead(std::string_view text) const {
    std::string_view piece = rest_;
    // Walks over copies of the scanner's position. An empty piece compares no bytes and leads on
    // to the next.
    for (size_t next = next_;;) {
      const size_t size = std::min(piece.size(), text.size());
      if (piece.substr(0, size) != text.substr(0, size)) return false;
      text.remove_prefix(size);
      if (text.empty()) return true;
      if (next == pieces_.size()) return false;
      piece = pieces_[next++];
    }
  }

  // Over bytes that are there.
  void Skip(size_t size) {
    // Ahead must have found this many bytes: with fewer, `size` would never come down to zero.
    for (Settle(); size > 0; Settle()) {
      const size_t skipped = std::min(size, rest_.size());
      rest_.remove_prefix(skipped);
      size -= skipped;
    }
  }

  std::string_view Gather(size_t size) {
    std::string& gathered = gathered_.emplace_back();
    // An announced length of 4 GiB with ten bytes left reserves only ten.
    gathered.reserve(std::min(size, Left()));
    for (Settle(); gathered.size() < size && !rest_.empty(); Settle()) {
      const std::string_view taken = rest_.substr(0, size - gathered.size());
      gathered += taken;
      rest_.remove_prefix(taken.size());
    }
    // The short text is still returned, and Next discards the token made from it.
    cut_short_ |= gathered.size() < size;
    return gathered;
  }

  // Afterwards `rest_` is empty only if all of the input is used up.
  void Settle() {
    while (rest_.empty() && next_ < pieces_.size()) rest_ = pieces_[next_++];
  }

  size_t Left() const {
    size_t left = rest_.size();
    for (size_t i = next_; i < pieces_.size(); ++i) left += pieces_[i].size();
    return left;
  }

  std::span<const std::string_view> pieces_;
  const SharedTexts* known_;
  // The piece after the one that `rest_` is in.
  size_t next_ = 0;
  std::string_view rest_;
  // A deque does not move its strings when it grows at the end. In a vector they would move, and
  // with them the bytes of short strings, to which tokens and keys still point.
  std::deque<std::string> gathered_;
  bool cut_short_ = false;
};

// Terraform sends a float only where it is the user's number exactly, so all of its digits count.
std::optional<Value> ExactNumber(double number) {
  if (std::isnan(number)) return std::nullopt;
  // Infinity has no digits to write out.
  if (std::isinf(number)) return Value(number);
  int exponent = 0;
  std::frexp(number, &exponent);
  // A double has 53 significant bits, so its lowest is worth 2^(exponent - 53) or more and needs
  // at most 53 - exponent decimals. For 0.1 the exponent is -3, which gives 56. Large numbers are
  // whole and get 0, and no double has a bit below 2^-1074.
  return Value::Number(fmt::format("{:.{}f}", number, std::clamp(53 - exponent, 0, 1074)));
}

std::optional<Value> NumberOf(const Token& token) {
  switch (token.kind) {
    case Token::Kind::kUnsigned:
      // Larger integers, from 9223372036854775808 on, do not fit a signed one and go by their
      // digits.
      if (token.bits <= INT64_MAX) return Value(token.bits);
      return Value::Number(std::to_string(token.bits));
    case Token::Kind::kSigned:
      return Value(static_cast<int64_t>(token.bits));
    case Token::Kind::kFloat:
      return ExactNumber(std::bit_cast<double>(token.bits));
    case Token::Kind::kText:
      return Value::Number(token.text);
    default:
      return std::nullopt;
  }
}

class Decoder {
 public:
  Decoder(std::span<const std::string_view> pieces, SharedTexts* shared) : scanner_(pieces, shared), shared_(shared) {}

  Result<Value> ReadAll(const Type& type) {
    // The first fault anywhere ends the decoding, as TRY passes it up through every level.
    Value value = TRY(Read(type, {}));
    if (!scanner_.AtEnd()) return Error("data follows the value");
    return value;
  }

 private:
  using enum Token::Kind;

  Result<Value> Read(const Type& type, const Trail& trail) {
    const Token token = TRY(Next(trail));
    // Null and unknown fit every type, so both are settled before the type is looked at.
    if (token.kind == kNil) return Value();
    if (token.kind == kExtension) return Value::Unknown();
    switch (type.kind) {
      case Type::Kind::kString:
        if (token.kind == kText) return TextValue(token, trail);
        break;
      case Type::Kind::kNumber:
        // Nothing comes back for a token that is no number or is NaN, and the mismatch below
        // reports it.
        if (auto number = NumberOf(token)) return *std::move(number);
        break;
      case Type::Kind::kBool:
        if (token.kind == kBool) return Value(token.bits != 0);
        break;
      case Type::Kind::kList:
      case Type::Kind::kSet:
        if (token.kind == kArray) return ReadElements(token.bits, type, trail);
        break;
      case Type::Kind::kMap:
        if (token.kind == kMap) return ReadMap(token.bits, *type.element, trail);
        break;
      case Type::Kind::kObject:
        if (token.kind == kMap) return ReadObject(token.bits, *type.object, trail);
        break;
    }
    return trail.Mismatch(type, token.Name());
  }

  Result<Value> ReadElements(size_t count, const Type& type, const Trail& trail) {
    std::vector<Value> elements;
    // Nothing is reserved for `count`, which is only what the input claims. If it claims too much,
    // the first element that is missing ends the loop with a fault.
    for (size_t i = 0; i < count; ++i) elements.push_back(TRY(Read(*type.element, trail.Into(i))));
    return Collection(type, std::move(elements));
  }

  Result<Value> ReadMap(size_t count, const Type& element, const Trail& trail) {
    std::vector<Value::Member> entries;
    for (size_t i = 0; i < count; ++i) {
      const std::string_view key = TRY(ReadKey(trail));
      // The key may be a view of a gathered string, which the scanner keeps while the entry is
      // read.
      entries.emplace_back(key, TRY(Read(element, trail.Into(key))));
    }
    return Value::Object(std::move(entries));
  }

  Result<Value> ReadObject(size_t count, const BlockSchema& block, const Trail& trail) {
    std::vector<Value> values(block.members.size());
    for (size_t i = 0, next = 0; i < count; ++i) {
      const Token key = TRY(Next(trail));
      // Terraform sends the members in order, and a name that is the schema's needs no further check.
      std::optional<size_t> position;
      // Behind the last member `next` equals the size, and the bound keeps the lookup inside.
      if (key.kind == kText && next < values.size() && key.text == block.members[next].name) {
        position = next;
      } else {
        // Any other key is checked for its kind and encoding before it can appear in an error.
        const std::string_view name = TRY(KeyOf(key, trail));
        position = MemberPosition(block, name);
        if (!position) return trail.Into(name).Fault("no such attribute");
      }
      const std::string_view name = block.members[*position].name;
      // A name that comes twice overwrites the earlier value.
      values[*position] = TRY(Read(block.members[*position].type, trail.Into(name)));
      next = *position + 1;
    }
    return CompleteObject(block, std::move(values));
  }

  Result<Value> TextValue(const Token& token, const Trail& trail) {
    if (shared_ == nullptr || token.text.size() < SharedTexts::kLong) return Kept(TRY(TextOf(token, trail)));
    if (const Value* held = shared_->Find(token.text)) return *held;  // Its bytes have been checked.
    // Held only after the check of its encoding has passed, which is what lets a text that is
    // found again skip that check.
    Value text = Kept(TRY(TextOf(token, trail)));
    shared_->Hold(text);
    return text;
  }

  // A text that was gathered from several pieces is kept as it is.
  Value Kept(std::string_view text) {
    // Moves the gathered string into the value, which saves a second copy of the text.
    if (auto gathered = scanner_.Release(text)) return Value(*std::move(gathered));
    return Value(text);
  }

  Result<std::string_view> ReadKey(const Trail& trail) { return KeyOf(TRY(Next(trail)), trail); }

  static Result<std::string_view> KeyOf(const Token& token, const Trail& trail) {
    if (token.kind != kText) return trail.Fault(fmt::format("expected a key, found {}", token.Name()));
    return TextOf(token, trail);
  }

  static Result<std::string_view> TextOf(const Token& token, const Trail& trail) {
    if (!IsValidUtf8(token.text)) return trail.Fault("the text is not valid UTF-8");
    return token.text;
  }

  Result<Token> Next(const Trail& trail) {
    if (const auto token = scanner_.Next()) return *token;
    return trail.Fault("the data ends too early");
  }

  Scanner scanner_;
  SharedTexts* shared_;
};

}  // namespace

const Value* SharedTexts::Find(std::string_view text) const {
  const auto same = std::ranges::find_if(held_, [text](const Value& held) {
    const std::string& own = held.String();
    // With the same address, comparing the sizes is enough and the bytes are not read again.
    return own.data() == text.data() ? own.size() == text.size() : own == text;  // The first: found ahead.
  });
  // The pointer is good until the next Hold, which may move the values.
  return same == held_.end() ? nullptr : &*same;
}

Result<Value> DecodeMessagePack(std::string_view bytes, const Type& type, SharedTexts* shared) {
  return DecodeMessagePack(std::span(&bytes, 1), type, shared);
}

Result<Value> DecodeMessagePack(std::span<const std::string_view> pieces, const Type& type, SharedTexts* shared) {
  return Decoder(pieces, shared).ReadAll(type);
}

}  // namespace orbisk::tf
