// Settings: documents that are read with GET and replaced whole with PUT, one under each configuration, version and,
// where the path names one, policy. A product gives a row for each kind of document, and the store routes both methods:
//
//   SettingsStore settings{sandbox, {
//       {.Path = "/appsec/v1/configs/{id}/versions/{version}/advanced-settings/prefetch",
//        .Default = {{"enableAppLayer", false}, {"extensions", json::array()}},
//        .Check = [](const json& body) { CheckKeys(body, {"enableAppLayer"}, {"extensions"}); }},
//   }, [this](const Request& request, bool write) -> json& {
//     const int id = request.IntParam("id"), version = request.IntParam("version");
//     return write ? Writable(id, version) : Version(id, version);
//   }};
//
// The product says where the documents of a path are kept: in an object of its own, such as the version's, so that a
// clone of the version has them too, under the row's key or else its path. A document is the row's default while it is
// absent or null, and a PUT is answered with what it stored. The store holds no state of its own, so the sandbox's
// rules for a product's state hold (see Sandbox).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/sandbox/request_pattern.h"
#include "tests/support/sandbox/sandbox.h"

namespace orbisk::test {

struct Setting {
  std::string Path;  // A RequestPattern's path and query names, without the method.
  std::string Key;   // The member of the product's object that holds the document. Empty: the path.
  json Default = json::object();
  std::function<void(const json& body)> Check;  // Complains or refuses. Without one, a PUT may store any JSON.
};

class SettingsStore {
 public:
  // The object in which the documents of the request's path are kept, one for each value of the path's {names} (a
  // policy's own object, say, where the path names a policy). It refuses what does not exist, and a write that the
  // platform would not take.
  using Place = std::function<json&(const Request& request, bool write)>;

  SettingsStore(Sandbox& sandbox, std::vector<Setting> settings, Place place);
  SettingsStore(const SettingsStore&) = delete;  // Its routes refer to it.
  SettingsStore& operator=(const SettingsStore&) = delete;

  // The document that a GET of this path gives, which a test may change. Throws std::invalid_argument for a path that
  // no row has.
  json& At(std::string_view path);

 private:
  const json& Stored(const Setting& setting, const json& documents) const;

  std::vector<Setting> settings_;
  std::vector<RequestPattern> patterns_;  // Of GET, one for each row.
  Place place_;
};

}  // namespace orbisk::test
