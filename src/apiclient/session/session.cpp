#include "apiclient/session/session.h"

#include <algorithm>

#include "apiclient/halvoris/rate_limiter.h"
#include "apiclient/halvoris/signing.h"
#include "apiclient/session/dump.h"
#include "apiclient/session/transport.h"
#include "base/pattern.h"
#include "base/text.h"

namespace orbisk::session {
namespace {

constexpr int kMostRedirects = 10;

constinit const Pattern kHttpsUrl{R"(^(?i:https)://([^/?#]+)([^?#]*)\??([^#]*))"};

bool IsRedirect(const Response& response) {
  const int status = response.status;
  return !response.redirect.empty() && ((status >= 301 && status <= 303) || status == 307 || status == 308);
}

// The host in lower case and the port, 443 when none is given.
std::pair<std::string, std::string> HostAndPort(std::string_view authority) {
  const size_t colon = authority.rfind(':');
  if (colon == authority.npos || authority.find(']', colon) != authority.npos) return {ToLower(authority), "443"};
  return {ToLower(authority.substr(0, colon)), std::string(authority.substr(colon + 1))};
}

// Points the request where the response says. Only "See Other", and by old custom a moved POST, continue as a GET.
// Another host would receive the tokens, and could answer in the platform's name.
Status Redirect(Request& request, const Response& response, std::string_view own_host) {
  const std::optional<Pattern::Match> url = kHttpsUrl.Find(response.redirect);
  if (!url) return Errorf("refusing a redirect to {}, which is not HTTPS", Quote(response.redirect));
  if ((*url)[1].contains('@') || HostAndPort((*url)[1]) != HostAndPort(own_host)) {
    return Errorf("refusing a redirect to {}: only the credentials' host {} is followed", Quote(response.redirect),
                  Quote(own_host));
  }
  request.host = (*url)[1];
  request.path = (*url)[2].empty() ? "/" : (*url)[2];
  request.query = (*url)[3];
  if (response.status == 303 || (response.status <= 302 && request.method == "POST")) {
    request.method = "GET";
    request.body.clear();
  }
  return {};
}

// A token is sent in the "Authorization" header, whose refusal would not say which value is wrong.
Status CheckTokens(const halvoris::Config& credentials) {
  const auto has_control_character = [](std::string_view text) {
    return std::ranges::any_of(text, [](unsigned char c) { return (c < 0x20 && c != '\t') || c == 0x7F; });
  };
  for (const auto& [name, token] :
       {std::pair{"client token", &credentials.ClientToken}, std::pair{"access token", &credentials.AccessToken}}) {
    if (has_control_character(*token)) {
      return Errorf("the credentials' {} has a control character, such as the end of a line", name);
    }
  }
  return {};
}

// `Get "https://host/path"`.
std::string Describe(const Request& request) {
  const std::string method = request.method.substr(0, 1) + ToLower(request.method.substr(1));
  return method + " " + Quote("https://" + request.host + request.Target());
}

void LogResponse(const Logger& log, const Result<std::string>& dump) {
  if (dump.ok()) return log.Debug("{}", *dump);
  log.With("error", dump.error()).Error("Failed to dump response");
}

}  // namespace

Session::Session(Options options) : options_(std::move(options)), transport_(std::make_shared<Transport>()) {}

Result<Response> Session::Exec(const Context& ctx, Request request) const {
  if (request.host.empty()) request.host = options_.credentials.Host;
  if (request.headers.Get("User-Agent").empty()) request.headers.Set("User-Agent", options_.user_agent);
  if (request.headers.Get("Content-Type").empty()) request.headers.Set("Content-Type", "application/json");
  const std::string description = Describe(request);
  return Follow(ctx, std::move(request)).Wrap("{}", description);
}

void Session::CloseIdleConnections() const { transport_->CloseIdleConnections(); }

Result<Response> Session::Follow(const Context& ctx, Request request) const {
  for (int followed = 0;; ++followed) {
    Response response = TRY(SignAndSend(ctx, request));
    if (!IsRedirect(response)) return response;
    if (followed == kMostRedirects) return Errorf("stopped after {} redirects", kMostRedirects);
    TRY(Redirect(request, response, options_.credentials.Host));
  }
}

Result<Response> Session::SignAndSend(const Context& ctx, Request request) const {
  TRY(CheckTokens(options_.credentials));
  TRY(halvoris::CheckRequestLimit(ctx, options_.request_limit));  // First, so that the signature is fresh.
  halvoris::SignRequest(options_.credentials, request);
  const bool trace = options_.trace && Logger::Enabled(LogLevel::kDebug);
  if (trace) ctx.Log().Debug("{}", DumpRequest(request, options_.secret_members));
  Response response = TRY(transport_->Send(ctx, request, options_.limits));
  if (trace) LogResponse(ctx.Log(), DumpResponse(response, options_.secret_members));
  return response;
}

}  // namespace orbisk::session
