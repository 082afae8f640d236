#include "core/credentials.h"

#include <filesystem>

#include "base/os.h"

namespace orbisk {
namespace {

using halvoris::Config;

constexpr std::string_view kDefaultPath = "~/.halvrc";

bool IsMissing(std::string_view path) {
  const Result<std::string> expanded = os::ExpandHome(path);
  std::error_code failure;
  return expanded.ok() && std::filesystem::status(*expanded, failure).type() == std::filesystem::file_type::not_found;
}

// A file that is not there was most often never meant to be read: the credentials were to come from elsewhere.
Error NamingTheOtherSources(const Error& failure, std::string_view section) {
  const auto variable = [section](std::string_view key) { return Config::EnvVariable(section, key); };
  // The block's config conflicts with halvrc and config_section, so it is named as taking their place.
  return Error(fmt::format("The credentials come first from the environment variables {}, {}, {} and {}, when all "
                           "four are set, then from a config block in the provider block, with host, client_token, "
                           "client_secret and access_token, in place of halvrc and config_section; the file is read "
                           "only when neither gives them.",
                           variable("host"), variable("client_token"), variable("client_secret"),
                           variable("access_token")),
               {failure})
      .Titled(failure.Text());
}

bool IsComplete(const Config& block) {
  return !block.Host.empty() && !block.AccessToken.empty() && !block.ClientToken.empty() && !block.ClientSecret.empty();
}

Result<Config> FirstComplete(std::string_view path, std::string_view section, Config block,
                             halvoris::CredentialsFiles& files) {
  if (Result<Config> environment = Config::FromEnv(section); environment.ok()) return environment;
  if (!IsComplete(block)) return Config::FromFile(path, section, files);
  if (block.MaxBody < 1) block.MaxBody = halvoris::kDefaultMaxBody;
  return block;
}

}  // namespace

Result<Config> NewHalvorisConfig(std::string_view path, std::string_view section, Config block,
                                 halvoris::CredentialsFiles& files) {
  if (path.empty()) path = kDefaultPath;
  if (section.empty()) section = halvoris::kDefaultSection;
  Result<Config> first = FirstComplete(path, section, std::move(block), files).Wrap("{}", ErrHalvorisConfig);
  if (!first.ok() && first.error().Is(halvoris::ErrFileLoad) && IsMissing(path)) {
    return NamingTheOtherSources(first.error(), section);
  }
  Config config = TRY(std::move(first));
  TRY(config.Validate().Wrap("{}", ErrHalvorisConfig));
  return config;
}

}  // namespace orbisk
