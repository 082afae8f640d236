#include "apiclient/halvoris/config.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>

#include "apiclient/halvoris/ini.h"
#include "base/os.h"
#include "base/text.h"

namespace orbisk::halvoris {
namespace {

// In the order in which a missing one is reported.
constexpr std::pair<std::string_view, std::string Config::*> kRequired[] = {
    {"host", &Config::Host},
    {"client_token", &Config::ClientToken},
    {"client_secret", &Config::ClientSecret},
    {"access_token", &Config::AccessToken},
};

// A place that holds the settings, each under a name of its own making.
struct Source {
  std::function<std::string(std::string_view key)> name_of;
  std::function<std::optional<std::string>(const std::string& name)> find;
  const Sentinel& missing;

  std::optional<std::string> operator[](std::string_view key) const { return find(name_of(key)); }
};

Result<Config> Read(const Source& source) {
  Config config;
  for (const auto& [key, field] : kRequired) {
    const std::optional<std::string> value = source[key];
    if (!value) return Errorf("{}: {}", source.missing, Quote(source.name_of(key)));
    config.*field = *value;
  }
  config.AccountKey = source["account_key"].value_or("");
  if (const int64_t limit = ParseInt(source["max_body"].value_or("")).ValueOr(0); limit > 0) config.MaxBody = limit;
  return config;
}

constexpr std::chrono::seconds kPatienceWithAPipe{10};

// A pipe that nobody writes to, or a device such as /dev/zero, would keep the provider reading for good, and not even
// Ctrl-C ends that. A pipe is waited on for a while, since a program may be there to hand the credentials over.
Result<std::string> ReadCredentialsFile(const std::string& path) {
  std::error_code failure;
  const std::filesystem::file_status status = std::filesystem::status(path, failure);
  if (std::filesystem::is_fifo(status)) return os::ReadPipe(path, kPatienceWithAPipe);
  if (failure || std::filesystem::is_regular_file(status) || std::filesystem::is_directory(status)) {
    return os::ReadFile(path);
  }
  return Errorf("read {}: not a regular file", path);
}

Result<IniSection> LoadSection(const std::string& path, std::string_view name, CredentialsFiles& files) {
  const std::string text = TRY(files.Read(path).Wrap("{}", ErrFileLoad));
  const IniFile file = TRY(ParseIni(text).Wrap("{}: {}", ErrFileLoad, path));
  const auto section = file.find(name);
  if (section == file.end()) return Errorf("{}: section {} does not exist", ErrSectionMissing, Quote(name));
  return section->second;
}

}  // namespace

Result<std::string> CredentialsFiles::Read(const std::string& path) {
  const std::scoped_lock lock(mutex_);  // Also while reading: a second reader of a pipe must wait for the first.
  if (const auto read = read_.find(path); read != read_.end()) return read->second;
  return read_.emplace(path, ReadCredentialsFile(path)).first->second;
}

Result<Config> Config::FromFile(std::string_view path, std::string_view section, CredentialsFiles& files) {
  const IniSection values = TRY(LoadSection(TRY(os::ExpandHome(path).Wrap("invalid path")), section, files));
  const auto find = [&](const std::string& key) {
    return values.contains(key) ? std::optional(values.at(key)) : std::nullopt;
  };
  Config config = TRY(Read({[](std::string_view key) { return std::string(key); }, find, ErrFileOptionMissing}));
  for (const std::string& entry : Split(find("headers_to_sign").value_or(""), ",")) {
    if (const std::string_view name = TrimSpace(entry); !name.empty()) config.HeaderToSign.emplace_back(name);
  }
  return config;
}

Result<Config> Config::FromEnv(std::string_view section) {
  return Read({[&](std::string_view key) { return EnvVariable(section, key); }, os::LookupEnv, ErrEnvOptionMissing});
}

std::string Config::EnvVariable(std::string_view section, std::string_view key) {
  const std::string prefix = section == kDefaultSection ? "ORBISK_" : "ORBISK_" + ToUpper(section) + "_";
  return prefix + ToUpper(key);
}

Status Config::Validate() const {
  if (Host.ends_with('/')) return Errorf("{}: {}", ErrHostTrailingSlash, Quote(Host));
  return {};
}

}  // namespace orbisk::halvoris
