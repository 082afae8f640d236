#include "toolkit/server/messages.h"

#include <google/protobuf/io/zero_copy_stream.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <string>
#include <utility>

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

}  // namespace

bool Parse(Request request, google::protobuf::MessageLite& out) {
  PartsStream stream(request);
  return out.ParseFromZeroCopyStream(&stream);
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
  const bool packed = !message.message_pack().empty();
  if (!packed && message.json().empty()) return Value();
  const Type type = ObjectType(schema);
  auto value = packed ? DecodeMessagePack(message.message_pack(), type, shared) : DecodeJson(message.json(), type);
  if (value.ok()) return value;
  return value.error().Titled(fmt::format("Invalid {} in the {}", packed ? "MessagePack" : "JSON", what));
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
