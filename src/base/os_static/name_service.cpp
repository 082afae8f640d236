// For an executable that is linked statically: the C library's look-ups in the name service, and its loading of
// shared libraries, both of which would load libraries of whatever system the executable runs on, and fail there when
// they are another version's. Nothing here calls them: names are resolved by c-ares, from /etc/hosts and
// /etc/resolv.conf; ports are numbers; and every library is linked in. They remain within reach of code that the
// libraries keep for other programs, and so they answer as a system without a name service or a loader does.
#include <arpa/inet.h>
#include <netdb.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

extern "C" {

int getaddrinfo(const char*, const char*, const addrinfo*, addrinfo** result) {
  *result = nullptr;
  return EAI_NONAME;
}

void freeaddrinfo(addrinfo*) {}

// Numbers only, as NI_NUMERICHOST and NI_NUMERICSERV ask.
int getnameinfo(const sockaddr* address, socklen_t size, char* host, socklen_t host_size, char* service,
                socklen_t service_size, int flags) {
  if (flags & NI_NAMEREQD) return EAI_NONAME;
  const void* bytes = nullptr;
  int port = 0;
  if (address->sa_family == AF_INET && size >= sizeof(sockaddr_in)) {
    bytes = &reinterpret_cast<const sockaddr_in*>(address)->sin_addr;
    port = ntohs(reinterpret_cast<const sockaddr_in*>(address)->sin_port);
  } else if (address->sa_family == AF_INET6 && size >= sizeof(sockaddr_in6)) {
    bytes = &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr;
    port = ntohs(reinterpret_cast<const sockaddr_in6*>(address)->sin6_port);
  } else {
    return EAI_FAMILY;
  }
  if (host && host_size && !inet_ntop(address->sa_family, bytes, host, host_size)) return EAI_OVERFLOW;
  if (service && service_size) {
    const int length = std::snprintf(service, service_size, "%d", port);
    if (length < 0 || static_cast<socklen_t>(length) >= service_size) return EAI_OVERFLOW;
  }
  return 0;
}

hostent* gethostbyname(const char*) {
  h_errno = HOST_NOT_FOUND;
  return nullptr;
}

servent* getservbyname(const char*, const char*) { return nullptr; }

int getservbyport_r(int, const char*, servent*, char*, size_t, servent** result) {
  *result = nullptr;
  return ENOENT;
}

// In place of dlopen, by the linker's --wrap: the C library's own would stay, and its warning with it, for the loader
// that its character set conversions use.
void* __wrap_dlopen(const char*, int) { return nullptr; }  // NOLINT(bugprone-reserved-identifier): the linker names it.

}  // extern "C"
