// The service `tfplugin5.Provider`. Whatever goes wrong in a call, a malformed request and an exception included,
// becomes a diagnostic of that call. Thread-safe.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>

#include "base/context.h"
#include "toolkit/server/methods.h"
#include "toolkit/server/multiplexer.h"

namespace orbisk::tf {

// The schema call's answer, made from the types: each that was not built is built for it, and not kept.
Answer SchemaAnswerOf(const Multiplexer& multiplexer);

class Service {
 public:
  Service(Multiplexer& multiplexer, std::function<std::shared_ptr<Clock>()> clock)
      : multiplexer_(multiplexer), clock_(std::move(clock)) {}

  // They refer to this service.
  Methods AllMethods();

  // Cancels the calls under way. Later ones run as usual: one process may serve many of Terraform's runs.
  void Stop();

  // Cancels the calls under way and any that still arrive.
  void Close();

  Multiplexer& multiplexer() const { return multiplexer_; }

  // For one call; it ends with the next Stop.
  Context NewContext() const;

 private:
  Multiplexer& multiplexer_;
  const std::function<std::shared_ptr<Clock>()> clock_;
  mutable std::mutex mutex_;
  std::stop_source stop_;
};

}  // namespace orbisk::tf
