#include "apiclient/halvoris/config.h"

#include <algorithm>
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

namespace {

bool IsBlankOrControl(unsigned char c) { return c <= ' ' || c == 0x7F; }

// The part after the name or the address: nothing, or ":" and a port, which may be empty.
std::string_view PortProblem(std::string_view rest) {
  if (rest.empty()) return {};
  const std::string_view port = rest.substr(1);
  if (rest[0] != ':' || port.contains(':')) return "write an IPv6 address in brackets, as [::1]:443";
  if (port.size() > 5 || !std::ranges::all_of(port, [](char c) { return c >= '0' && c <= '9'; }) ||
      ParseInt(port).ValueOr(0) > 65535) {
    return "give its port as a number from 0 to 65535";
  }
  return {};
}

std::string_view HostProblem(std::string_view host) {
  if (host.contains("://")) return "not begin with a scheme such as 'https://'";
  if (std::ranges::any_of(host, IsBlankOrControl)) return "not contain blanks or control characters";
  if (host.contains('@')) return "not contain a user name before an '@'";
  if (host.find_first_of("/\\") != host.npos) return "not contain a path";
  if (host.find_first_of("?#") != host.npos) return "not contain a query or a fragment";
  if (!host.starts_with('[')) {
    const size_t colon = host.find(':');
    if (host.find_first_of("[]") != host.npos) return "not have brackets but around an IPv6 address";
    return PortProblem(colon == host.npos ? std::string_view() : host.substr(colon));
  }
  const size_t close = host.find(']');
  if (close == host.npos) return "close its IPv6 address with ']'";
  const std::string_view rest = host.substr(close + 1);
  if (!rest.empty() && rest[0] != ':') return "have nothing but a port after its IPv6 address";
  return PortProblem(rest);
}

// What a refusal shows of the host: a user name and a password written before an '@' stay out of it.
std::string Shown(std::string_view host) {
  const size_t at = host.rfind('@');
  if (at == host.npos) return Quote(host);
  const size_t scheme = host.find("://");
  const size_t start = scheme < at ? scheme + 3 : 0;
  return Quote(std::string(host.substr(0, start)) + "***" + std::string(host.substr(at)));
}

}  // namespace

Status CheckHost(std::string_view host) {
  if (host.ends_with('/')) return Errorf("{}: {}", ErrHostTrailingSlash, Shown(host));
  if (const std::string_view problem = HostProblem(host); !problem.empty()) {
    return Errorf("host must {}: {}", problem, Shown(host));
  }
  return {};
}

Status Config::Validate() const { return CheckHost(Host); }

}  // namespace orbisk::halvoris
