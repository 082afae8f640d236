// Settings: documents that are read with GET and replaced whole with PUT, one under each configuration, version and,
// where the path names one, policy. A product gives a row for each kind of document, and the store routes both methods:
//
//   SettingsStore settings{sandbox, {
//       {.Path = "/appsec/v1/configs/{config}/versions/{version}/advanced-settings/prefetch",
//        .Default = {{"enableAppLayer", false}, {"extensions", json::array()}},
//        .Check = [](const json& body) { CheckKeys(body, {"enableAppLayer"}, {"extensions"}); }},
//   }, [this](const Request& request) { Existing(request.IntParam("config"), request.IntParam("version")); }};
//
// Each value of the path's {names} picks a document of its own, which is the row's default until its first PUT. A PUT
// is answered with what it stored. The store holds no lock: it is a product's state, and the sandbox's rules for that
// hold (see Sandbox).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/support/sandbox/request_pattern.h"
#include "tests/support/sandbox/sandbox.h"

namespace orbisk::test {

struct Setting {
  std::string Path;  // A RequestPattern's path and query names, without the method.
  json Default = json::object();
  std::function<void(const json& body)> Check;  // Complains or refuses. Without one, a PUT may store any JSON.
};

class SettingsStore {
 public:
  // Runs before the store serves a request, and refuses what does not exist or may not be written.
  using Guard = std::function<void(const Request&)>;

  SettingsStore(Sandbox& sandbox, std::vector<Setting> settings, Guard guard = nullptr);
  SettingsStore(const SettingsStore&) = delete;  // Its routes refer to it.
  SettingsStore& operator=(const SettingsStore&) = delete;

  // The document that a GET of this path gives. Throws std::invalid_argument for a path that no row has.
  json& At(std::string_view path);

  // A new version of a configuration starts with the documents of the one that it was made from.
  void CopyVersion(int64_t config, int64_t from, int64_t to);

 private:
  using Parameters = std::map<std::string, std::string>;

  json& Document(size_t row, const Parameters& parameters);

  std::vector<Setting> settings_;
  std::vector<RequestPattern> patterns_;  // Of GET, one for each row.
  Guard guard_;
  std::map<std::pair<size_t, Parameters>, json> documents_;
};

}  // namespace orbisk::test
