#include "core/email.h"

#include <ares.h>
#include <poll.h>

#include <atomic>
#include <memory>
#include <vector>

#include "base/pattern.h"

namespace orbisk {
namespace {

// The limits of RFC 5321, and the unquoted local part of RFC 5322. The last label begins with a letter, or the resolver
// would take the domain for a numeric address and look up nothing.
constexpr size_t kLongestAddress = 254;
constexpr size_t kLongestLocalPart = 64;
constinit const Pattern kAddress{
    R"(^([\w!#$%&'*+/=?^`{|}~-]+(?:\.[\w!#$%&'*+/=?^`{|}~-]+)*)@((?:[[:alnum:]-]+\.)*[[:alpha:]][[:alnum:]-]*)$)"};

constexpr int kInternetClass = 1;
constexpr int kMailExchangerType = 15;

// What the look-ups of one domain have found so far.
struct Findings {
  int pending = 2;
  bool found = false;
};

void OnMailExchanger(void* findings, int status, int, unsigned char*, int) {
  auto* self = static_cast<Findings*>(findings);
  --self->pending;
  self->found |= status == ARES_SUCCESS;  // A reply without an answer is ARES_ENODATA.
}

void OnHostAddress(void* findings, int status, int, ares_addrinfo* addresses) {
  auto* self = static_cast<Findings*>(findings);
  --self->pending;
  self->found |= status == ARES_SUCCESS;
  ares_freeaddrinfo(addresses);
}

// Waits for the channel's sockets, or for its next time-out, and has it handle what happened.
void Step(ares_channel channel) {
  ares_socket_t sockets[ARES_GETSOCK_MAXNUM];
  const int wanted = ares_getsock(channel, sockets, ARES_GETSOCK_MAXNUM);
  std::vector<pollfd> watches;
  for (int i = 0; i < ARES_GETSOCK_MAXNUM; ++i) {
    const short events =
        (ARES_GETSOCK_READABLE(wanted, i) ? POLLIN : 0) | (ARES_GETSOCK_WRITABLE(wanted, i) ? POLLOUT : 0);
    if (events) watches.push_back({.fd = sockets[i], .events = events});
  }
  timeval longest{.tv_sec = 1}, wait{};
  const timeval* next = ares_timeout(channel, &longest, &wait);
  const int ready = poll(watches.data(), watches.size(), static_cast<int>(next->tv_sec * 1000 + next->tv_usec / 1000));
  if (ready <= 0) return ares_process_fd(channel, ARES_SOCKET_BAD, ARES_SOCKET_BAD);  // For the time-outs.
  for (const pollfd& watch : watches) {
    const bool readable = watch.revents & (POLLIN | POLLERR | POLLHUP), writable = watch.revents & POLLOUT;
    if (readable || writable) {
      ares_process_fd(channel, readable ? watch.fd : ARES_SOCKET_BAD, writable ? watch.fd : ARES_SOCKET_BAD);
    }
  }
}

// Whether the domain has a mail exchanger, or else a host address, by /etc/hosts and the name servers of
// /etc/resolv.conf. Both are asked at once, so that a silent name server is waited for only once. Blocks.
bool CanReceiveMail(const std::string& domain) {
  static const bool started = ares_library_init(ARES_LIB_INIT_ALL) == ARES_SUCCESS;
  Findings findings;  // Outlives the channel, whose end calls the callbacks of the look-ups that are still under way.
  ares_channel channel = nullptr;
  if (!started || ares_init(&channel) != ARES_SUCCESS) return false;
  const std::unique_ptr<ares_channeldata, void (*)(ares_channel)> closer(channel, ares_destroy);
  ares_query(channel, domain.c_str(), kInternetClass, kMailExchangerType, OnMailExchanger, &findings);
  const ares_addrinfo_hints hints{.ai_flags = ARES_AI_NOSORT, .ai_family = AF_UNSPEC};
  ares_getaddrinfo(channel, domain.c_str(), nullptr, &hints, OnHostAddress, &findings);
  while (findings.pending > 0 && !findings.found) Step(channel);
  return findings.found;
}

constinit std::atomic<MailDomainResolver> domain_resolves = CanReceiveMail;

bool Exists(const std::string& address) {
  if (address.size() > kLongestAddress) return false;
  const auto match = kAddress.Find(address);
  if (!match) return false;
  const std::string_view local_part = (*match)[1];
  const std::string domain((*match)[2]);
  return local_part.size() <= kLongestLocalPart && domain_resolves.load()(domain);
}

}  // namespace

tf::Diagnostics ValidateEmail(const tf::Value& value, const tf::Path&) {
  if (value.kind() != tf::Value::Kind::kString) return Errorf("value is not a string: {}", value.Text());
  if (value.String().empty()) return Error("cannot be blank");
  if (!Exists(value.String())) return Error("must be a valid email address");
  return {};
}

MailDomainResolver SetMailDomainResolver(MailDomainResolver resolver) { return domain_resolves.exchange(resolver); }

}  // namespace orbisk
