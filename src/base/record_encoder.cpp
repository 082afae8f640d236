/*
 * Writes a value as JSON by walking its type's description and passing each piece to a JsonWriter.
 * Write prefers a type's own hook and otherwise takes the usual form, which calls Write again for
 * whatever the value holds. A failure does not stop the walk: Fail notes the first one, and Finish
 * returns it in place of the text. Encode and TextOf share this path and differ in whether
 * WriteField masks secrets and in how they hand back a failure.
 */
#include <cmath>

#include "base/json_number.h"
#include "base/json_reader.h"
#include "base/json_writer.h"
#include "base/record_layout.h"

namespace orbisk {
namespace record {
namespace {

constexpr std::string_view kTimeWithFraction = "2006-01-02T15:04:05.999999Z07:00";
// Has to name the instant that the decoder turns back into Time(), or a time never set would come
// back as a set one.
constexpr std::string_view kUnsetTime = "0001-01-01T00:00:00Z";

enum class Secrets { kWritten, kMasked };

class Encoder {
 public:
  Encoder(const JsonStyle& style, Secrets secrets) : writer_(style), secrets_(secrets) {}

  void Write(Ref value) {
    if (!value.type->encode) return WriteUsualForm(value);
    const auto json = value.type->encode(value.address);
    // No value is written here, which leaves the output incomplete; that is harmless only because
    // Finish withholds the text once a failure is noted.
    if (!json.ok()) return Fail(json.error());
    writer_.Value(*json);
  }

  void WriteUsualForm(Ref value) {
    switch (value.type->kind) {
      case Kind::kBool:
        return writer_.Literal(value.As<bool>() ? "true" : "false");
      case Kind::kInteger:
        return writer_.Literal(std::to_string(value.type->load(value.address)));
      case Kind::kFloat:
        return WriteFloat(value.As<float>());
      case Kind::kDouble:
        return WriteFloat(value.As<double>());
      case Kind::kString:
        return writer_.String(value.As<std::string>());
      case Kind::kTime:
        return writer_.String(value.As<Time>() == Time() ? kUnsetTime
                                                         : FormatTime(kTimeWithFraction, value.As<Time>()));
      case Kind::kJson:
        return writer_.CanonicalValue(value.As<Json>());
      case Kind::kRawJson:
        return WriteRaw(value.As<RawJson>().text);
      case Kind::kOptional:
      case Kind::kVariant:
        // Absence is tested first, as there is no item 0 to ask for then. A present optional that
        // holds false or 0 is not zero, so its value is written.
        return IsZero(value) ? writer_.Literal("null") : Write(value.type->item(value.address, 0));
      case Kind::kList:
      case Kind::kMap:
        return WriteItems(value);
      case Kind::kRecord:
        return WriteRecord(value);
      case Kind::kOpaque:
        Panic("a type without FIELDS needs EncodeJson to be written");
    }
  }

  Result<std::string> Finish() && {
    TRY(status_);
    return std::move(writer_).Finish();
  }

 private:
  template <class T>
  void WriteFloat(T number) {
    // JSON has no form for NaN or an infinity. T stays a template parameter so that a float is not
    // widened first: as a double, 0.1f is 0.10000000149011612.
    if (!std::isfinite(number)) return Fail(Errorf("the number {} cannot be written as JSON", number));
    writer_.Literal(json_number::Format(number));
  }

  void WriteRaw(std::string_view text) {
    if (text.empty()) return writer_.Literal("null");
    // Raw text goes into the output unchanged, so one malformed piece would spoil the whole
    // document.
    if (const Status valid = CheckJson(text); !valid.ok()) return Fail(Errorf("invalid raw JSON: {}", valid.error()));
    writer_.Raw(text);
  }

  void WriteItems(Ref holder) {
    const bool keyed = holder.type->kind == Kind::kMap;
    writer_.Open(keyed ? '{' : '[');
    for (const auto& [key, value] : ItemsOf(holder)) {
      if (keyed) writer_.Key(key);
      Write(value);
    }
    writer_.Close(keyed ? '}' : ']');
  }

  void WriteRecord(Ref record) {
    writer_.Open('{');
    // The members include those of embedded records, which therefore appear in this object and not
    // in one of their own.
    for (const auto& member : record.type->layout().members) {
      WriteField(*member.field, {*member.field->type, static_cast<const char*>(record.address) + member.offset});
    }
    writer_.Close('}');
  }

  void WriteField(const Field::Definition& field, Ref value) {
    // Omission is decided before the key is written, since a key must be followed by a value.
    if (field.omit && field.omit(value)) return;
    writer_.Key(field.key);
    // The mask replaces the whole value before Write can reach it or its hook, so a secret list
    // becomes one string. An empty secret is not masked and shows as empty.
    if (secrets_ == Secrets::kMasked && IsMasked(field, value)) return writer_.String(kMasked);
    // IsBlank looks through optionals, so a present optional around an empty list is written as
    // null too.
    if (field.null_when_empty && IsBlank(value)) return writer_.Literal("null");
    Write(value);
  }

  void Fail(Error error) {
    if (status_.ok()) status_ = std::move(error);
  }

  JsonWriter writer_;
  Secrets secrets_;
  Status status_;
};

constexpr JsonStyle kUnescaped{.escape_html = false};

}  // namespace
}  // namespace record

Result<std::string> Encode(record::Ref value, const JsonStyle& style) {
  record::Encoder encoder(style, record::Secrets::kWritten);
  encoder.Write(value);
  return std::move(encoder).Finish();
}

std::string TextOf(record::Ref value, const JsonStyle& style) {
  record::Encoder encoder(style, record::Secrets::kMasked);
  encoder.Write(value);
  Result<std::string> text = std::move(encoder).Finish();
  return text.ok() ? *std::move(text) : fmt::format("(not written: {})", text.error());
}

// Secrets are written in full here, as in Encode. HTML escapes would be undone by the parse that
// follows, so they are left out.
Result<Json> ToJson(record::Ref value) { return Json::Parse(TRY(Encode(value, record::kUnescaped))); }

Result<Json> FieldsToJson(record::Ref value) {
  // The copy keeps an EncodeJson that calls this from being called again without end. Nested types
  // keep their hooks.
  record::Type without_hook = *value.type;
  without_hook.encode = nullptr;
  return ToJson({without_hook, value.address});
}

}  // namespace orbisk
