#include "tests/support/sandbox/settings_store.h"

#include <stdexcept>

namespace orbisk::test {

SettingsStore::SettingsStore(Sandbox& sandbox, std::vector<Setting> settings, Guard guard)
    : settings_(std::move(settings)), guard_(std::move(guard)) {
  for (size_t row = 0; row < settings_.size(); ++row) {
    const std::string& path = settings_[row].Path;
    patterns_.emplace_back("GET " + path);
    sandbox.Route("GET " + path, [this, row](const Request& request) {
      if (guard_) guard_(request);
      return Ok(Document(row, request.Parameters));
    });
    sandbox.Route("PUT " + path, [this, row](const Request& request) {
      if (guard_) guard_(request);
      json body = request.Json();
      if (settings_[row].Check) settings_[row].Check(body);
      return Ok(Document(row, request.Parameters) = std::move(body));
    });
  }
}

json& SettingsStore::At(std::string_view path) {
  const Request request{.Method = "GET", .Target = std::string(path)};
  const size_t none = patterns_.size();
  size_t chosen = none;
  Parameters parameters;
  for (size_t row = 0; row < patterns_.size(); ++row) {
    auto matched = patterns_[row].Match(request);
    if (matched && (chosen == none || patterns_[row].Precision() > patterns_[chosen].Precision())) {
      chosen = row;
      parameters = std::move(*matched);
    }
  }
  if (chosen == none) throw std::invalid_argument("no setting has the path " + std::string(path));
  return Document(chosen, parameters);
}

void SettingsStore::CopyVersion(int64_t config, int64_t from, int64_t to) {
  std::vector<std::pair<std::pair<size_t, Parameters>, json>> copies;
  for (const auto& [key, document] : documents_) {
    const Parameters& parameters = key.second;
    if (parameters.contains("config") && parameters.at("config") == std::to_string(config) &&
        parameters.contains("version") && parameters.at("version") == std::to_string(from)) {
      Parameters copied = parameters;
      copied["version"] = std::to_string(to);
      copies.push_back({{key.first, std::move(copied)}, document});
    }
  }
  for (auto& [key, document] : copies) documents_[std::move(key)] = std::move(document);
}

json& SettingsStore::Document(size_t row, const Parameters& parameters) {
  const auto [entry, _] = documents_.try_emplace({row, parameters}, settings_[row].Default);
  return entry->second;
}

}  // namespace orbisk::test
