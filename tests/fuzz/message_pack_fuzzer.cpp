/*
 * Decodes each input as MessagePack and requires an accepted value to survive a round trip;
 * refused input is passed over.
 */
#include "tests/fuzz/round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const char* data, size_t size) {
  using namespace orbisk;
  const auto value = tf::DecodeMessagePack({data, size}, test::SampleType());
  if (value.ok()) test::RequireRoundTrip(*value);
  return 0;
}
