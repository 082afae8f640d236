// What a configured provider hands to every callback. Immutable, and shared by all of them.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/context.h"

namespace orbisk {

namespace session {
class Session;
}

class Meta {
 public:
  // The log already carries the operation ID.
  Meta(std::shared_ptr<const session::Session> session, Logger log, std::string operation_id)
      : session_(std::move(session)), log_(std::move(log)), operation_id_(std::move(operation_id)) {}

  const Logger& Log() const { return log_; }

  // Adds tag=function to every entry.
  Logger Log(std::string_view tag, std::string_view function) const { return log_.With(tag, function); }

  // The first line of a callback. What it logs through the result, and the requests it makes with it, carry its name:
  //   const Context ctx = meta.WithLog(call, kLogTag, __func__);
  [[nodiscard]] Context WithLog(const Context& call, std::string_view tag, std::string_view function) const {
    return call.WithLog(Log(tag, function));
  }

  // Tells the log entries of one configuration from those of another.
  const std::string& OperationID() const { return operation_id_; }

  const session::Session& Session() const { return *session_; }

 private:
  std::shared_ptr<const session::Session> session_;
  Logger log_;
  std::string operation_id_;
};

}  // namespace orbisk
