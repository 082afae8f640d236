/*
 * Registers a GET and a PUT route for each setting; both ask place_ for the object that holds the
 * document and use the setting's key in it. At gives tests the same documents by path. The
 * handlers keep references into settings_, so that vector must not change after construction.
 */
#include "tests/support/sandbox/settings_store.h"

#include <stdexcept>

namespace orbisk::test {
namespace {

const std::string& KeyOf(const Setting& setting) { return setting.Key.empty() ? setting.Path : setting.Key; }

}  // namespace

SettingsStore::SettingsStore(Sandbox& sandbox, std::vector<Setting> settings, Place place)
    : settings_(std::move(settings)), place_(std::move(place)) {
  for (const Setting& setting : settings_) {
    patterns_.emplace_back("GET " + setting.Path);
    sandbox.Route("GET " + setting.Path,
                  [this, &setting](const Request& request) { return Ok(Stored(setting, place_(request, false))); });
    sandbox.Route("PUT " + setting.Path, [this, &setting](const Request& request) {
      json& documents = place_(request, true);
      json body = request.Json();
      // Runs before the assignment, so a body that Check throws on leaves the stored document as
      // it was.
      if (setting.Check) setting.Check(body);
      return Ok(documents[KeyOf(setting)] = std::move(body));
    });
  }
}

json& SettingsStore::At(std::string_view path) {
  Request request{.Method = "GET", .Target = std::string(path)};
  const Setting* chosen = nullptr;
  size_t precision = 0;
  for (size_t row = 0; row < patterns_.size(); ++row) {
    auto parameters = patterns_[row].Match(request);
    // Of several matching rows the most precise wins, and on a tie the earlier one. Its parameters
    // go into the request for place_ to read.
    if (parameters && (!chosen || patterns_[row].Precision() > precision)) {
      chosen = &settings_[row];
      precision = patterns_[row].Precision();
      request.Parameters = std::move(*parameters);
    }
  }
  if (!chosen) throw std::invalid_argument("no setting has the path " + std::string(path));
  json& documents = place_(request, false);
  json& document = documents[KeyOf(*chosen)];
  // Copies the default into the product's object, so a test's change shows in later GETs and
  // leaves the row's default alone.
  if (document.is_null()) document = chosen->Default;
  return document;
}

const json& SettingsStore::Stored(const Setting& setting, const json& documents) const {
  const auto found = documents.find(KeyOf(setting));
  return found == documents.end() || found->is_null() ? setting.Default : *found;
}

}  // namespace orbisk::test
