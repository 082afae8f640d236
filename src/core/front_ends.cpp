/*
 * Builds the provider from the products: one published schema and two front ends, one per style,
 * each with its own types. When Terraform configures a front end, its configure callback reads the
 * block and the environment into Settings, and ConfigureContext makes a session and a Meta from
 * them. The styles differ in how they validate the block, what they count as unset, whether the
 * cache is on by default, and how they head a failure. NewProvider must fill Common first, because
 * the callbacks keep copies of it.
 */
#include "core/front_ends.h"

#include <algorithm>
#include <iterator>
#include <set>

#include "apiclient/session/session.h"
#include "base/digest.h"
#include "base/os.h"
#include "base/text.h"
#include "core/cache.h"
#include "core/credentials.h"
#include "core/meta.h"
#include "core/validators.h"
#include "core/version.h"
#include "toolkit/plugin/resource.h"

namespace orbisk {
namespace {

using Configured = Result<std::shared_ptr<const Meta>>;

// What both front ends share.
struct Common {
  // Gathered from all the products, so a session of either front end gets the whole list.
  std::vector<session::SecretMember> secrets;
  // Type names, held as views: the texts behind them must outlive the provider. Copies of Common
  // share the one set.
  std::shared_ptr<const std::set<std::string_view>> destroys_that_read;
  session::Limits limits;
  // A pointer, so that the copies of Common in both front ends' callbacks read through the same
  // object.
  std::shared_ptr<halvoris::CredentialsFiles> files = std::make_shared<halvoris::CredentialsFiles>();
};

plugin::Block NewProviderBlock() {
  using namespace plugin;
  const Block credentials{
      {"host",
       String().Required().Description(R"(The API client's host, with no "https://" before it and no "/" after it)")},
      {"access_token", String().Required().Sensitive().Description("The API client's access token")},
      {"client_token", String().Required().Sensitive().Description("The API client's client token")},
      {"client_secret", String().Required().Sensitive().Description("The API client's client secret")},
      {"max_body", Int().Optional().Description(
                       "How many bytes of a POST body the signature covers; 131072 when unset or below 1")},
      {"account_key", String().Optional().Description("The account to act for, when it is not the API client's own")},
  };
  // This block is published as the schema for both styles, but only the plugin style passes it to
  // plugin::Validate.
  return {
      {"halvrc", String().Optional().Description(
                     "The path of the credentials file; unset, the file that the variable HALVRC names, or else "
                     "~/.halvrc")},
      {"config_section", String().Optional().Description("The section of the halvrc file to use for configuration")},
      {"config", SetOf(credentials)
                     .Optional()
                     .MaxItems(1)
                     .ConflictsWith({"halvrc", "config_section"})
                     .Description("The API client's credentials, in place of a credentials file; the environment's "
                                  "win when all four of its variables are set")},
      {"cache_enabled",
       Bool().Optional().Description(
           "Whether the answers to repeated look-ups are kept in memory for ten minutes; on unless set to false")},
      {"request_limit",
       Int().Optional().Description("The maximum number of API requests to be made per second (0 for no limit)")},
  };
}

// Made on first use: a launch that is only asked for the built-in schema needs none.
const plugin::Block& ProviderBlock() {
  static const plugin::Block block = NewProviderBlock();
  return block;
}

// What a front end makes of the provider block and the environment.
struct Settings {
  halvoris::Config credentials;
  int64_t request_limit = 0;
  bool cache_enabled = false;
};

halvoris::Config BlockCredentials(const tf::Value& block) {
  // Reads the first element only; the schema's MaxItems(1) allows no second.
  const tf::Value& config = block.At("config.0");
  return {.Host = config["host"].String(),
          .ClientToken = config["client_token"].String(),
          .ClientSecret = config["client_secret"].String(),
          .AccessToken = config["access_token"].String(),
          .AccountKey = config["account_key"].String(),
          .MaxBody = config["max_body"].Int()};
}

// The settings that the credentials may come from and that Terraform knows only at apply.
std::vector<std::string> UnknownSources(const tf::Value& block) {
  // The names have the form that NewHalvorisConfig expects: an unknown host in a known block gives
  // "config.host", while a block that is unknown as a whole gives "config".
  std::vector<std::string> unknown;
  for (const std::string_view name : {"config_section", "halvrc"}) {
    if (!block[name].IsWhollyKnown()) unknown.emplace_back(name);
  }
  const tf::Value& config = block["config"];
  if (config.IsUnknown()) unknown.emplace_back("config");
  for (const tf::Value& element : config.Elements()) {
    if (element.IsUnknown()) unknown.emplace_back("config");
    for (const auto& [name, value] : element.Members()) {
      if (!value.IsWhollyKnown()) unknown.push_back("config." + name);
    }
  }
  return unknown;
}

Result<int64_t> RequestLimitFromEnv() {
  const std::string limit = os::GetEnv("ORBISK_REQUEST_LIMIT");
  // Unset or empty means 0, which is no limit. A text that is no number fails the configuration
  // instead of being ignored.
  return limit.empty() ? 0 : ParseInt(limit);
}

// The styles differ in what counts as unset, and so leaves a setting to the environment.
Result<Settings> ReadSettings(const tf::Value& block, bool (tf::Value::*is_unset)() const, bool cache_by_default,
                              halvoris::CredentialsFiles& files) {
  const tf::Value& halvrc = block["halvrc"];
  const tf::Value& limit = block["request_limit"];
  const tf::Value& cache = block["cache_enabled"];
  // If HALVRC is empty too, the path stays empty and NewHalvorisConfig takes its default. A
  // framework block with halvrc = "" also gets there, without a look at HALVRC, because an empty
  // text is not null.
  const std::string path = (halvrc.*is_unset)() ? os::GetEnv("HALVRC") : halvrc.String();

  Settings settings;
  settings.credentials = TRY(
      NewHalvorisConfig(path, block["config_section"].String(), BlockCredentials(block), UnknownSources(block), files));
  // With request_limit = 0 in the block and ORBISK_REQUEST_LIMIT=5, the plugin style, which passes
  // IsZero, takes 5; the framework style, which passes IsNull, keeps 0.
  settings.request_limit = (limit.*is_unset)() ? TRY(RequestLimitFromEnv()) : limit.Int();
  // Tests for null in both styles, not with is_unset: IsZero would take an explicit false for
  // unset, and the default would then replace the user's choice.
  settings.cache_enabled = cache.IsNull() ? cache_by_default : cache.Bool();
  return settings;
}

std::string UserAgent(std::string_view terraform_version) {
  return fmt::format("Terraform/{} (+https://www.terraform.io) {}/{}", terraform_version, kProviderName,
                     kProviderVersion);
}

// Runs once the settings have been read without failure. Each call makes a new session and a new
// operation ID, so two configurations share neither.
std::shared_ptr<const Meta> ConfigureContext(const Context& ctx, const Settings& settings,
                                             std::string_view terraform_version, const Common& common) {
  auto session = std::make_shared<const session::Session>(session::Options{
      .credentials = settings.credentials,
      .user_agent = UserAgent(terraform_version),
      .trace = ParseBool(os::GetEnv("ORBISK_HTTP_TRACE_ENABLED")).ValueOr(false),
      .request_limit = settings.request_limit,
      .secret_members = common.secrets,
      .limits = common.limits,
  });
  // The switch belongs to the process, not to this Meta, so it acts on the look-ups of both front
  // ends.
  cache::Enable(settings.cache_enabled);
  const std::string operation_id = NewUuid();
  // The same ID goes into the log and into the Meta, so that log lines can be matched to the
  // configuration they belong to.
  return std::make_shared<const Meta>(std::move(session), ctx.Log().With("OperationID", operation_id), operation_id);
}

// Each call logs with its configuration's operation ID, also where a callback attaches no log of its own.
Logger LogOf(const Meta& meta) { return meta.Log(); }

// The way past a failed read, as the type's destroy begins.
std::function<std::string(std::string_view, const Error&)> ExplainingFailedReads(const Common& common) {
  // Captures the pointer to the set, not the whole of Common, and so keeps the set alive for as
  // long as the function is.
  return [reading = common.destroys_that_read](std::string_view type, const Error& failure) {
    // The type's name decides between the two wordings for a platform that fails to answer. A
    // failure marked with ReadByItsDestroyToo gets the stricter one even if its type is not in the
    // set.
    return WayPastFailedRead(failure, reading->contains(type) ? Destroying::kReading : Destroying::kReadingNothing);
  };
}

tf::FrontEnd NewPluginProvider(tf::Types types, const Common& common) {
  const auto validate = [](const tf::Value& block) { return plugin::Validate(ProviderBlock(), block); };
  const auto configure = [common](const Context& ctx, const tf::Value& block, std::string_view version) -> Configured {
    // TRY passes the failure on as it stands; the framework style puts a heading over it instead.
    const Settings settings = TRY(ReadSettings(block, &tf::Value::IsZero, /*cache_by_default=*/false, *common.files));
    return ConfigureContext(ctx, settings, version, common);
  };
  return {validate, configure, std::move(types), LogOf, ExplainingFailedReads(common)};
}

// The framework style's validation. A block without config yields no findings, because the
// credentials may come from the environment or the file. The optional account_key and max_body are
// not looked at.
tf::Diagnostics RefuseEmptyCredentials(const tf::Value& block) {
  tf::Diagnostics findings;
  int64_t position = 0;
  for (const tf::Value& config : block["config"].Elements()) {
    const tf::Path element = tf::Path().Attribute("config").SetElement(position++);
    for (const std::string_view name : {"host", "access_token", "client_token", "client_secret"}) {
      const tf::Path path = element.Attribute(name);
      // The path leads to the value itself: an empty host in the first element is reported at
      // config, element 0, host. The loop goes on, so several empty values are reported together.
      findings.Append(NotEmptyString(config[name], path), path);
    }
  }
  return findings;
}

// The framework style heads every failure of its configuration alike. Below the heading stands what the plugin style
// shows of the same failure: its summary and, as a paragraph of its own, its detail.
Error UnderFrameworkHeading(const Error& failure) {
  std::string detail = failure.Summary();
  if (!failure.Detail().empty()) detail = fmt::format("{}\n\n{}", detail, failure.Detail());
  // The original failure stays wrapped, so a test for one of its sentinels, such as
  // ErrHalvorisConfig, still succeeds under the new heading.
  return Error(std::move(detail), {failure}).Titled("configuring context failed");
}

tf::FrontEnd NewFrameworkProvider(tf::Types types, const Common& common) {
  const auto configure = [common](const Context& ctx, const tf::Value& block, std::string_view version) -> Configured {
    // Not in a TRY, since a failure must get its heading before it is returned.
    Result<Settings> settings = ReadSettings(block, &tf::Value::IsNull, /*cache_by_default=*/true, *common.files);
    if (!settings.ok()) return UnderFrameworkHeading(settings.error());
    return ConfigureContext(ctx, *settings, version, common);
  };
  return {RefuseEmptyCredentials, configure, std::move(types), LogOf, ExplainingFailedReads(common)};
}

// The member pointer selects the style: &Subprovider::plugin collects the plugin listings of all
// the products, &Subprovider::framework the others. The types keep the order of the products.
tf::Types TypesOf(std::span<const Subprovider> products, Listings Subprovider::* style) {
  tf::Types types;
  for (const Subprovider& product : products) {
    tf::Append(types.resources, (product.*style).resources);
    tf::Append(types.data_sources, (product.*style).data_sources);
  }
  return types;
}

}  // namespace

tf::Provider NewProvider(std::span<const Subprovider> products, session::Limits limits) {
  Common common{.limits = limits};
  std::set<std::string_view> destroys_that_read;
  // Both lists must be complete before the front ends are made below: what is added to
  // common.secrets later would not reach the copies in their callbacks.
  for (const Subprovider& product : products) {
    std::ranges::copy(product.secrets, std::back_inserter(common.secrets));
    destroys_that_read.insert(product.destroys_that_read.begin(), product.destroys_that_read.end());
  }
  common.destroys_that_read = std::make_shared<const std::set<std::string_view>>(std::move(destroys_that_read));
  return {.address = std::string(kProviderAddress),
          .schema = [] { return plugin::Publish(ProviderBlock()); },
          .front_ends = {NewPluginProvider(TypesOf(products, &Subprovider::plugin), common),
                         NewFrameworkProvider(TypesOf(products, &Subprovider::framework), common)}};
}

}  // namespace orbisk
