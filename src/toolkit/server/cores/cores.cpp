// The number of cores that gRPC sizes itself by, in the provider and the toolkit's probe. gRPC is made for servers of
// many clients, and starts a thread for each core and keeps timers and counters for each; a launch serves one
// Terraform, over one connection, and on a machine of 15 cores it started 15 threads that had nothing to do. gRPC
// starts more threads when the ones it has are busy.
#include <sched.h>

namespace {

constexpr unsigned kCores = 2;

}  // namespace

extern "C" {

unsigned gpr_cpu_num_cores() { return kCores; }

// Below gpr_cpu_num_cores(), as gRPC's tables of each core's counters need.
unsigned gpr_cpu_current_cpu() {
  const int cpu = sched_getcpu();
  return cpu < 0 ? 0 : static_cast<unsigned>(cpu) % kCores;
}

}  // extern "C"
