#include "core/credentials.h"

namespace orbisk {
namespace {

using halvoris::Config;

constexpr std::string_view kDefaultPath = "~/.halvrc";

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
  Config config = TRY(FirstComplete(path, section, std::move(block), files).Wrap("{}", ErrHalvorisConfig));
  TRY(config.Validate().Wrap("{}", ErrHalvorisConfig));
  return config;
}

}  // namespace orbisk
