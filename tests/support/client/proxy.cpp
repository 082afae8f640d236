/*
 * Listens on a loopback port, reads one client's request head, answers it with a fixed status and,
 * after a 200, copies bytes between that client and the target. All of this runs on one thread,
 * which the constructor starts and the destructor joins. That thread and the test share the
 * listening socket, whose shutdown is the signal to stop, and the received head, which the mutex
 * guards.
 */
#include "tests/support/client/proxy.h"

#include <netinet/in.h>
#include <poll.h>
#include <unistd.h>

namespace orbisk::test {
namespace {

// `attach` is bind or connect.
int LoopbackSocket(int (*attach)(int, const sockaddr*, socklen_t), int port) {
  const sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
  const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (attach(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    throw std::runtime_error("the proxy cannot use the loopback address");
  }
  return socket;
}

// With MSG_NOSIGNAL, a peer that has hung up gives an error here instead of a SIGPIPE, which would
// kill the whole test process.
bool Send(int socket, std::string_view data) { return send(socket, data.data(), data.size(), MSG_NOSIGNAL) > 0; }

std::string ReadHead(int socket) {
  std::string head;
  // One byte at a time, so that nothing after the blank line is taken away from the tunnel.
  for (char c; !head.ends_with("\r\n\r\n") && read(socket, &c, 1) == 1;) head += c;
  return head;
}

bool Forward(int from, int to) {
  char data[16384];
  const ssize_t size = read(from, data, sizeof data);
  return size > 0 && Send(to, {data, static_cast<size_t>(size)});
}

// Until either side hangs up, or the listener stirs.
void Tunnel(int client, int target, int listener) {
  pollfd watched[] = {{client, POLLIN}, {target, POLLIN}, {listener, POLLIN}};
  while (poll(watched, std::size(watched), -1) > 0 && !watched[2].revents) {
    if (!(watched[0].revents ? Forward(client, target) : Forward(target, client))) break;
  }
  close(target);
}

}  // namespace

Proxy::Proxy(int status, const std::string& target) : listener_(LoopbackSocket(bind, 0)) {
  listen(listener_, 1);
  thread_ = std::thread(&Proxy::Serve, this, status, std::stoi(target.substr(target.find(':') + 1)));
}

Proxy::~Proxy() {
  // Wakes the thread, whether it waits in accept or in poll; without this the join could wait for
  // ever. The close comes after the join, so that the descriptor's number cannot be reused while
  // the thread still holds it.
  shutdown(listener_, SHUT_RDWR);
  thread_.join();
  close(listener_);
}

std::string Proxy::Host() const {
  sockaddr_in address{};
  socklen_t size = sizeof address;
  getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
  return "127.0.0.1:" + std::to_string(ntohs(address.sin_port));
}

std::string Proxy::Received() const {
  const std::lock_guard lock(mutex_);
  return received_;
}

void Proxy::Serve(int status, int target_port) {
  const int client = accept(listener_, nullptr, nullptr);
  if (client < 0) return;
  {
    const std::lock_guard lock(mutex_);
    // Read under the lock, so a Received that comes meanwhile waits for the end of the head.
    received_ = ReadHead(client);
  }
  Send(client, "HTTP/1.1 " + std::to_string(status) + " \r\n\r\n");
  if (status == 200) Tunnel(client, LoopbackSocket(connect, target_port), listener_);
  close(client);
}

}  // namespace orbisk::test
