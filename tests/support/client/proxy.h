// An HTTP proxy for one client, on a free port of the loopback address.
#pragma once

#include <mutex>
#include <string>
#include <thread>

namespace orbisk::test {

class Proxy {
 public:
  // Answers the client's CONNECT with that status, and after a 200 joins it to the target, "127.0.0.1:<port>".
  Proxy(int status, const std::string& target);
  ~Proxy();

  std::string Host() const;  // With the port.

  // The request line and the headers; empty until they have come.
  std::string Received() const;

 private:
  void Serve(int status, int target_port);

  int listener_;
  mutable std::mutex mutex_;
  std::string received_;
  std::thread thread_;
};

}  // namespace orbisk::test
