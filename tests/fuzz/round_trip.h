// What must hold for whatever a decoder accepts.
#pragma once

#include "tests/toolkit/server/sample_type.h"
#include "toolkit/server/message_pack.h"

namespace orbisk::test {

// Ends the process unless the value can be sent without complaint and reads back the same.
inline void RequireRoundTrip(const tf::Value& value) {
  tf::Diagnostics diagnostics;
  const auto back = tf::DecodeMessagePack(tf::EncodeMessagePack(value, SampleType(), diagnostics), SampleType());
  if (diagnostics.HasError()) Panic("cannot be encoded: " + diagnostics.all().front().detail);
  if (!back.ok()) Panic("cannot be read back: " + back.error().Text());
  if (*back != value || back->Hash() != value.Hash()) Panic("reads back as another value");
}

}  // namespace orbisk::test
