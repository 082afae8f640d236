#include "providers/appsec/common/written_places.h"

#include <mutex>
#include <set>
#include <tuple>

namespace orbisk::appsec_provider {
namespace {

// By the configuration's operation ID, which each configure of the provider draws anew: a provider that serves several
// commands (one run with -debug) configures itself for each, and may hold a new configuration where an old one was.
using Place = std::tuple<std::string, std::string, std::string>;

std::mutex& Guard() {
  static std::mutex guard;
  return guard;
}

std::set<Place>& Written() {
  static std::set<Place> written;
  return written;
}

}  // namespace

plugin::Callback NotingCreate(std::string type, plugin::Callback create) {
  return [type = std::move(type), create = std::move(create)](const Context& ctx, plugin::ResourceData& d,
                                                              const Meta& meta) -> Status {
    Status created = create(ctx, d, meta);
    if (!d.Id().empty()) {
      const std::lock_guard lock(Guard());
      Written().emplace(meta.OperationID(), type, d.Id());
    }
    return created;
  };
}

plugin::Callback SparingDestroy(std::string type, plugin::Callback remove) {
  return [type = std::move(type), remove = std::move(remove)](const Context& ctx, plugin::ResourceData& d,
                                                              const Meta& meta) -> Status {
    bool spared = false;
    {
      const std::lock_guard lock(Guard());
      spared = Written().contains(Place(meta.OperationID(), type, d.Id()));
    }
    if (!spared) return remove(ctx, d, meta);
    ctx.Log().Debug("{} {} was written by a create of this apply: the default is not restored", type, d.Id());
    return {};
  };
}

}  // namespace orbisk::appsec_provider
