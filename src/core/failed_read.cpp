#include "core/failed_read.h"

#include "apiclient/road/problem.h"

namespace orbisk {
namespace {

// What a type's read says of its failure, for the way past it. Each marks a failure, and leaves its words alone.
constexpr Sentinel kMarkUnmanageable{"the type cannot manage the object"};
constexpr Sentinel kMarkReadByItsDestroy{"the destroy reads the platform first"};

// The failure itself, which its marks wrap without changing its summary, detail or attribute.
Error Marked(const Error& failure, const Sentinel& mark) {
  if (failure.Detail().empty()) return Error(failure.Text(), {failure, mark});
  return Error(std::string(failure.Detail()), {failure, mark}).Titled(failure.Summary());
}

}  // namespace

Error Unmanageable(const Error& failure) { return Marked(failure, kMarkUnmanageable); }

Error ReadByItsDestroyToo(const Error& failure) { return Marked(failure, kMarkReadByItsDestroy); }

// A type whose read drops an object that is gone fails nothing, and a create or an update that finds nothing is not a
// read. What the platform failed to answer, it may answer later.
std::string WayPastFailedRead(const Error& failure, Destroying destroying) {
  if (failure.Is(api::ErrNotFound)) return std::string(kGoneFromThePlatform);
  if (failure.Is(api::ErrPlatformFailed)) {
    const bool reading = destroying == Destroying::kReading || failure.Is(kMarkReadByItsDestroy);
    return std::string(reading ? kPlatformFailedToAnswerItsDestroyToo : kPlatformFailedToAnswer);
  }
  if (failure.Is(kMarkUnmanageable)) return std::string(kUnmanageable);
  return {};
}

}  // namespace orbisk
