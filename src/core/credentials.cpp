/*
 * Picks one source of credentials and explains a failure in terms of what the user can change.
 * NewHalvorisConfig fills in the default path and section, and FirstComplete tries the sources in
 * turn, stopping at a setting that is unknown as soon as the choice depends on it. Two kinds of
 * failure are then reworded with a way out: a value known only at apply, and a credentials file
 * that does not exist. A configuration that was found must still pass Validate.
 */
#include "core/credentials.h"

#include <filesystem>

#include "base/os.h"
#include "base/text.h"

namespace orbisk {
namespace {

using halvoris::Config;

constexpr std::string_view kDefaultPath = "~/.halvrc";
constexpr Sentinel kNotKnownUntilApply{"not known until apply"};

// True only when the path expands and the file system reports that nothing is there. A file that
// exists but cannot be examined does not count as missing, and the error code keeps status from
// throwing.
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

// The unknown settings that are `setting` or lie in it.
std::vector<std::string> Within(std::span<const std::string> unknown, std::string_view setting) {
  std::vector<std::string> found;
  for (const std::string& name : unknown) {
    // The dot keeps settings with a common beginning apart: "config.host" lies in "config", but
    // "config_section" does not. An equal name is caught first, so the index stays within the
    // name.
    if (name == setting || (name.starts_with(setting) && name[setting.size()] == '.')) found.push_back(name);
  }
  return found;
}

Error NotKnownUntilApply(const std::vector<std::string>& names) {
  // Needs at least one name. Three are listed as "config.host, config.client_token and
  // config.client_secret are not known until apply".
  std::string listed = names.back();
  if (names.size() > 1) {
    listed = Join(std::span(names).first(names.size() - 1), ", ") + " and " + listed;
  }
  return Errorf("{} {} {}", listed, names.size() == 1 ? "is" : "are", kNotKnownUntilApply);
}

// The plan cannot wait for the apply, so the way out is a value known sooner.
Error SayingWhatIsKnownSooner(const Error& failure, std::string_view section, bool section_known) {
  std::string detail =
      "Terraform configures the provider for a plan as well as for an apply, and the credentials are read then, so "
      "they must be known before anything is applied. Take them from values known at plan, such as variables";
  // The section determines the variables' names, so they can be given only when it is known.
  if (section_known) {
    const auto variable = [section](std::string_view key) { return Config::EnvVariable(section, key); };
    detail += fmt::format(", or from the environment variables {}, {}, {} and {}, which come first", variable("host"),
                          variable("client_token"), variable("client_secret"), variable("access_token"));
  }
  detail += "; or apply what they depend on beforehand, with `terraform apply -target=<address>`.";
  return Error(std::move(detail), {failure}).Titled(failure.Text());
}

// The section chooses the variables as well as the file's section, so it is needed first.
Result<Config> FirstComplete(std::string_view path, std::string_view section, Config block,
                             std::span<const std::string> unknown, halvoris::CredentialsFiles& files) {
  if (const auto names = Within(unknown, "config_section"); !names.empty()) return NotKnownUntilApply(names);
  // A complete environment wins even if config or halvrc is unknown. When it is not complete, its
  // error is dropped and the next source is tried.
  if (Result<Config> environment = Config::FromEnv(section); environment.ok()) return environment;
  // Comes before IsComplete, so that a block with an unknown value is refused rather than passed
  // over for the file. One unknown member is enough, even an optional one such as
  // config.account_key.
  if (const auto names = Within(unknown, "config"); !names.empty()) return NotKnownUntilApply(names);
  // A block that lacks one of the four values is passed over as a whole; its other values are not
  // mixed with the file's. The path matters only from here on, so an unknown halvrc is no obstacle
  // to the earlier sources.
  if (!IsComplete(block)) {
    if (const auto names = Within(unknown, "halvrc"); !names.empty()) return NotKnownUntilApply(names);
    return Config::FromFile(path, section, files);
  }
  if (block.MaxBody < 1) block.MaxBody = halvoris::kDefaultMaxBody;
  return block;
}

}  // namespace

Result<Config> NewHalvorisConfig(std::string_view path, std::string_view section, Config block,
                                 std::span<const std::string> unknown, halvoris::CredentialsFiles& files) {
  if (path.empty()) path = kDefaultPath;
  if (section.empty()) section = halvoris::kDefaultSection;
  Result<Config> first = FirstComplete(path, section, std::move(block), unknown, files).Wrap("{}", ErrHalvorisConfig);
  if (!first.ok() && first.error().Is(kNotKnownUntilApply)) {
    return SayingWhatIsKnownSooner(first.error(), section, Within(unknown, "config_section").empty());
  }
  // Only a file that is absent gets the list of other sources. One that exists but fails to load
  // keeps its own error.
  if (!first.ok() && first.error().Is(halvoris::ErrFileLoad) && IsMissing(path)) {
    return NamingTheOtherSources(first.error(), section);
  }
  Config config = TRY(std::move(first));
  TRY(config.Validate().Wrap("{}", ErrHalvorisConfig));
  return config;
}

}  // namespace orbisk
