/*
 * Derives the logging context that a callback works with; Entered builds on Named and writes its
 * line to the new log, not the caller's.
 */
#include "providers/crawlgate/callback.h"

#include "providers/crawlgate/product.h"

namespace orbisk::crawlgate_provider {

Context Named(const Context& ctx, const Meta& meta, std::string_view name) { return meta.WithLog(ctx, kLogTag, name); }

Context Entered(const Context& ctx, const Meta& meta, std::string_view name) {
  Context named = Named(ctx, meta, name);
  named.Log().Debug("in {}", name);
  return named;
}

}  // namespace orbisk::crawlgate_provider
