#include "toolkit/server/messages.h"

#include <google/protobuf/io/zero_copy_stream.h>

#include <algorithm>
#include <climits>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/text.h"
#include "toolkit/server/conformance.h"
#include "toolkit/server/json_decoder.h"
#include "toolkit/server/message_pack.h"
#include "toolkit/server/proto/tfplugin5.pb.h"

namespace orbisk::tf {
namespace {

// Values of this size and more are answered apart; smaller ones cost less to write again than a piece of their own.
constexpr size_t kApart = 64 << 10;

// The parts of a request, one after the other. Each is let go once the stream has passed it, as the message's copy
// of the bytes grows.
class PartsStream final : public google::protobuf::io::ZeroCopyInputStream {
 public:
  explicit PartsStream(Request& request) : request_(request) {}

  bool Next(const void** data, int* size) override {
    while (part_ < request_.parts() && at_ == request_.part(part_).size()) {
      request_.Release(part_++);  // BackUp can only return into the part that Next gave last.
      at_ = 0;
    }
    if (part_ == request_.parts()) return false;
    const std::string_view bytes = request_.part(part_);
    const size_t taken = std::min<size_t>(bytes.size() - at_, INT_MAX);
    *data = bytes.data() + at_;
    *size = static_cast<int>(taken);
    at_ += taken;
    read_ += static_cast<int64_t>(taken);
    return true;
  }

  void BackUp(int count) override {
    at_ -= count;
    read_ -= count;
  }

  bool Skip(int count) override {
    const void* data = nullptr;
    int size = 0;
    while (count > 0) {
      if (!Next(&data, &size)) return false;
      if (size > count) {
        BackUp(size - count);
        return true;
      }
      count -= size;
    }
    return true;
  }

  int64_t ByteCount() const override { return read_; }

 private:
  Request& request_;
  size_t part_ = 0;
  size_t at_ = 0;
  int64_t read_ = 0;
};

void AppendVarint(uint64_t number, std::string& out) {
  for (; number >= 0x80; number >>= 7) out += static_cast<char>(number | 0x80);
  out += static_cast<char>(number);
}

// A varint that ends within the bytes from `at`, which it moves past.
std::optional<uint64_t> ReadVarint(std::string_view bytes, size_t& at) {
  uint64_t number = 0;
  for (int shift = 0; at < bytes.size() && shift < 64; shift += 7) {
    const auto byte = static_cast<uint8_t>(bytes[at++]);
    number |= uint64_t(byte & 0x7f) << shift;
    if (byte < 0x80) return number;
  }
  return std::nullopt;
}

constexpr char kFirstField = 1 << 3 | 2;  // Field 1, of wire type 2: length-delimited.

// The fields of a message whose bytes lie in parts, read one after the other. What each read passes over, it adds to
// the pieces given, if any: the pieces of the parts that the bytes lie in, which hold those parts.
class Fields {
 public:
  using Pieces = std::vector<Request::Part>;
  enum WireType { kVarint = 0, kFixed64 = 1, kDelimited = 2, kFixed32 = 5 };

  explicit Fields(Pieces parts) : parts_(std::move(parts)) {}

  bool AtEnd() {
    Settle();
    return part_ == parts_.size();
  }

  // Nothing if the bytes end first or the number is too long.
  std::optional<uint64_t> Varint(Pieces* out) {
    uint64_t number = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      if (AtEnd()) return std::nullopt;
      const auto byte = static_cast<uint8_t>(parts_[part_].bytes[at_]);
      Pass(1, out);
      number |= uint64_t(byte & 0x7f) << shift;
      if (byte < 0x80) return number;
    }
    return std::nullopt;
  }

  // A field's content, after its tag: false if the bytes end first, or it is a group, which the protocol has none of.
  bool Content(WireType type, Pieces* out) {
    switch (type) {
      case kVarint:
        return Varint(out).has_value();
      case kFixed64:
        return Take(8, out);
      case kFixed32:
        return Take(4, out);
      case kDelimited:
        if (const auto size = Varint(out)) return Take(*size, out);
        return false;
    }
    return false;
  }

  bool Take(uint64_t size, Pieces* out) {
    while (size > 0) {
      if (AtEnd()) return false;
      const size_t taken = std::min<uint64_t>(size, parts_[part_].bytes.size() - at_);
      Pass(taken, out);
      size -= taken;
    }
    return true;
  }

 private:
  void Settle() {
    while (part_ < parts_.size() && at_ == parts_[part_].bytes.size()) {
      parts_[part_++] = {};  // Let go here, so that what is taken aside holds no more than it needs.
      at_ = 0;
    }
  }

  void Pass(size_t size, Pieces* out) {
    if (out) {
      const Request::Part& part = parts_[part_];
      if (!out->empty() && out->back().holder == part.holder &&
          out->back().bytes.data() + out->back().bytes.size() == part.bytes.data() + at_) {
        out->back().bytes = {out->back().bytes.data(), out->back().bytes.size() + size};
      } else {
        out->push_back({part.bytes.substr(at_, size), part.holder});
      }
    }
    at_ += size;
  }

  Pieces parts_;
  size_t part_ = 0;
  size_t at_ = 0;
};

// A tag's field number and wire type.
std::optional<std::pair<uint64_t, Fields::WireType>> Tag(Fields& fields, Fields::Pieces* out) {
  const auto tag = fields.Varint(out);
  if (!tag) return std::nullopt;
  return std::pair(*tag >> 3, static_cast<Fields::WireType>(*tag & 7));
}

// A value, from the pieces of its MessagePack or else from its JSON.
Result<Value> Decoded(std::span<const std::string_view> packed, std::string_view json, const Schema& schema,
                      std::string_view what, SharedTexts* shared) {
  if (packed.empty() && json.empty()) return Value();
  const Type type = ObjectType(schema);
  auto value = !packed.empty() ? DecodeMessagePack(packed, type, shared) : DecodeJson(json, type);
  if (value.ok()) return value;
  return value.error().Titled(fmt::format("Invalid {} in the {}", !packed.empty() ? "MessagePack" : "JSON", what));
}

// A DynamicValue's two fields; of one given twice, the last counts, as in a parse.
bool ReadValueBytes(Fields::Pieces pieces, ValueBytes& out) {
  Fields fields(std::move(pieces));
  while (!fields.AtEnd()) {
    const auto tag = Tag(fields, nullptr);
    if (!tag) return false;
    const auto [number, type] = *tag;
    if (type != Fields::kDelimited || (number != 1 && number != 2)) {
      if (!fields.Content(type, nullptr)) return false;
      continue;
    }
    const auto size = fields.Varint(nullptr);
    Fields::Pieces content;
    if (!size || !fields.Take(*size, &content)) return false;
    if (number == 1) {
      out.message_pack = std::move(content);
    } else {
      out.json.clear();
      for (const Request::Part& piece : content) out.json += piece.bytes;
    }
  }
  return true;
}

}  // namespace

bool Parse(Request request, google::protobuf::MessageLite& out) {
  PartsStream stream(request);
  return out.ParseFromZeroCopyStream(&stream);
}

// A message field given twice is merged in a parse: here, each of its fields that comes again replaces the one before.
bool Parse(Request request, google::protobuf::MessageLite& rest, std::span<const int> numbers,
           std::span<ValueBytes> values) {
  Fields fields(std::move(request).TakeParts());
  Fields::Pieces kept;
  while (!fields.AtEnd()) {
    Fields::Pieces field;
    const auto tag = Tag(fields, &field);
    if (!tag) return false;
    const auto [number, type] = *tag;
    const auto carried = std::ranges::find(numbers, static_cast<int64_t>(number));
    if (carried == numbers.end() || type != Fields::kDelimited) {
      if (!fields.Content(type, &field)) return false;
      std::ranges::move(field, std::back_inserter(kept));
      continue;
    }
    const auto size = fields.Varint(nullptr);
    Fields::Pieces content;
    if (!size || !fields.Take(*size, &content)) return false;
    if (!ReadValueBytes(std::move(content), values[carried - numbers.begin()])) return false;
  }
  return Parse(Request(std::move(kept)), rest);
}

// The message_pack field is the value's first, so the value's bytes are those of the field and then the rest of the
// value's, and the message's are those of the value and then the rest of the message's.
Answer AnswerOf(google::protobuf::MessageLite& message, proto::DynamicValue* first) {
  if (first == nullptr || first->message_pack().size() < kApart) return PiecesOf(message.SerializeAsString());
  std::string packed;
  packed.swap(*first->mutable_message_pack());
  std::string rest = message.SerializeAsString();
  size_t at = 1;
  const auto value_rest = rest.starts_with(kFirstField) ? ReadVarint(rest, at) : std::nullopt;
  if (!value_rest || *value_rest > rest.size() - at) {  // The value is not the first field after all.
    packed.swap(*first->mutable_message_pack());
    return PiecesOf(message.SerializeAsString());
  }
  std::string packed_head(1, kFirstField);
  AppendVarint(packed.size(), packed_head);
  std::string head(1, kFirstField);
  AppendVarint(packed_head.size() + packed.size() + *value_rest, head);
  head += packed_head;
  rest.erase(0, at);
  return PiecesOf(std::move(head), std::move(packed), std::move(rest));
}

Result<Value> FromMessage(const proto::DynamicValue& message, const Schema& schema, std::string_view what,
                          SharedTexts* shared) {
  const std::string_view packed = message.message_pack();
  return Decoded(std::span(&packed, packed.empty() ? 0 : 1), message.json(), schema, what, shared);
}

Result<Value> FromBytes(ValueBytes bytes, const Schema& schema, std::string_view what, SharedTexts* shared) {
  std::vector<std::string_view> packed;
  for (const Request::Part& piece : bytes.message_pack) packed.push_back(piece.bytes);
  return Decoded(packed, bytes.json, schema, what, shared);
}

Diagnostics ToMessage(const Value& value, const Schema& schema, proto::DynamicValue& out) {
  Diagnostics diagnostics;
  out.set_message_pack(EncodeMessagePack(value, ObjectType(schema), diagnostics));
  return diagnostics;
}

void ToMessage(const Path& path, proto::Path& out) {
  for (const Path::Step& step : path.steps()) {
    switch (step.kind) {
      case Path::Step::Kind::kAttribute:
        out.add_steps()->set_attribute(ToValidUtf8(step.name));
        break;
      case Path::Step::Kind::kKey:
        out.add_steps()->set_key(ToValidUtf8(step.name));
        break;
      case Path::Step::Kind::kIndex:
        out.add_steps()->set_index(step.index);
        break;
      case Path::Step::Kind::kSetElement:
        return;
    }
  }
}

void ToMessage(const Diagnostic& diagnostic, proto::Diagnostic& out) {
  const bool is_error = diagnostic.severity == Diagnostic::Severity::kError;
  out.set_severity(is_error ? proto::Diagnostic::ERROR : proto::Diagnostic::WARNING);
  out.set_summary(ToValidUtf8(diagnostic.summary));
  out.set_detail(ToValidUtf8(diagnostic.detail));
  if (!diagnostic.path.steps().empty()) ToMessage(diagnostic.path, *out.mutable_path());
}

}  // namespace orbisk::tf
