/*
 * Builds the range validator once, on the first call, and reuses it for every later check.
 */
#include "providers/appsec/common/place_rows.h"

#include <cstdint>

#include "toolkit/value/validators.h"

namespace orbisk::appsec_provider {

tf::Diagnostics FitsAnID(const tf::Value& value, const tf::Path& path) {
  static const tf::Validator fits = tf::IntBetween(INT32_MIN, INT32_MAX);
  return fits(value, path);
}

}  // namespace orbisk::appsec_provider
