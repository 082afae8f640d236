/*
 * Chooses the location of the built-in bundle and fetches its bytes in a single request. The
 * location is split into host, path and query for the channel, and the answer must pass a check of
 * its status and then of its digest before the body is returned. The settings are read from the
 * environment on every call, so nothing is kept between calls.
 */
#include "providers/scriptlets/default_bundle.h"

#include "apiclient/session/channel.h"
#include "apiclient/session/trust_store.h"
#include "base/digest.h"
#include "base/os.h"
#include "base/text.h"

namespace orbisk::scriptlets_provider {
namespace {

constexpr char kLocationSetting[] = "SQX_BUILTIN_BUNDLE_LOCATION";
constexpr char kDigestSetting[] = "SQX_BUILTIN_BUNDLE_SHA256";
constexpr std::string_view kPlaceholder = "https://bundles.orbisk.example/scriptlets/helloworld.tgz";

Result<session::Request> RequestFor(std::string_view location) {
  // The scheme is compared as written, in lower case only.
  if (!location.starts_with("https://")) return Errorf("only an https location can be fetched, not {}", location);
  const std::string_view rest = location.substr(std::string_view("https://").size());
  // Without a slash the whole rest is the host and the path becomes "/". A rest of
  // "host/a/b.tgz?x=1" gives the host "host", the path "/a/b.tgz" and the query "x=1".
  const size_t path = rest.find('/');
  const std::string_view host = rest.substr(0, path);
  if (host.empty() || host.find_first_of("@\\ ") != std::string_view::npos) {
    return Errorf("invalid location {}", location);
  }
  const std::string_view target = path == std::string_view::npos ? "/" : rest.substr(path);
  const size_t question = target.find('?');
  session::Request request{.host = std::string(host), .path = std::string(target.substr(0, question))};
  if (question != std::string_view::npos) request.query = std::string(target.substr(question + 1));
  return request;
}

}  // namespace

std::string BuiltinBundleLocation() {
  const std::string configured = os::GetEnv(kLocationSetting);
  return configured.empty() ? std::string(kPlaceholder) : configured;
}

Result<std::string> FetchBuiltinBundle(const Context& ctx, std::string_view location) {
  // The digests are compared as text further down, so capitals in the setting are folded first.
  const std::string digest = ToLower(os::GetEnv(kDigestSetting));
  // The location's setting is asked for again, although the caller passes a location: without it,
  // BuiltinBundleLocation gives the placeholder, which must not be requested.
  if (os::GetEnv(kLocationSetting).empty() || digest.empty()) {
    return Errorf("no built-in bundle is set up: {} and {} must both be given", kLocationSetting, kDigestSetting);
  }
  session::Channel channel(session::TrustStore::Shared());
  const session::Response answer = TRY(channel.Send(ctx, TRY(RequestFor(location)), {}));
  if (answer.status < 200 || answer.status > 299) return Errorf("the answer's status is {}", answer.status);
  // The body is a result of its own and can fail even after a 2xx status.
  const std::string body = TRY(answer.body);
  const std::string received = Hex(Sha256(body));
  if (received != digest) return Errorf("the bundle's SHA-256 is {}, where {} was expected", received, digest);
  return body;
}

}  // namespace orbisk::scriptlets_provider
