/*
 * Gives each input to two readers, DecodeJson and then Json::Parse with FitStoredState, and puts
 * what either accepts through RequireRoundTrip; input that is refused counts as handled.
 */
#include "tests/fuzz/round_trip.h"
#include "toolkit/server/json_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const char* data, size_t size) {
  using namespace orbisk;
  if (const auto sent = tf::DecodeJson({data, size}, test::SampleType()); sent.ok()) test::RequireRoundTrip(*sent);

  const auto stored = Json::Parse({data, size});
  if (!stored.ok()) return 0;
  if (const auto state = tf::FitStoredState(*stored, test::SampleType()); state.ok()) test::RequireRoundTrip(*state);
  return 0;
}
