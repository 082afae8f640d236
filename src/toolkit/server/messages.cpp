#include "toolkit/server/messages.h"

#include "base/text.h"
#include "toolkit/server/conformance.h"
#include "toolkit/server/json_decoder.h"
#include "toolkit/server/message_pack.h"
#include "toolkit/server/proto/tfplugin5.pb.h"

namespace orbisk::tf {

Result<Value> FromMessage(const proto::DynamicValue& message, const Schema& schema, std::string_view what) {
  const bool packed = !message.message_pack().empty();
  if (!packed && message.json().empty()) return Value();
  const Type type = ObjectType(schema);
  auto value = packed ? DecodeMessagePack(message.message_pack(), type) : DecodeJson(message.json(), type);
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
