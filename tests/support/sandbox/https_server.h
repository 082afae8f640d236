// The sandbox's wire: HTTPS on a free port of the loopback address, with a thread for each connection.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "tests/support/sandbox/http.h"

namespace orbisk::test {

// How an answer travels.
struct Delivery {
  enum class Manner { kWhole, kCutOff, kDropped, kFlood };

  Manner How = Manner::kWhole;
  std::chrono::milliseconds Delay{0};  // Ends early when the client hangs up.
  int64_t FloodBytes = 0;              // Of kFlood: what the answer's body holds, before any compression.
  bool Gzip = false;                   // Of kFlood.
};

class HttpsServer {
 public:
  // Called on many threads at once.
  using Handler = std::function<std::pair<Response, Delivery>(Request)>;

  // Serves from now until the object ends.
  explicit HttpsServer(Handler handler);
  ~HttpsServer();

  int Port() const;
  std::string CertificatePem() const;
  int Connections() const;  // Completed TLS handshakes so far.

  // Takes leave of every client, as a server does with connections that have been idle for long.
  void CloseConnections();

 private:
  class Listener;
  std::unique_ptr<Listener> listener_;
};

}  // namespace orbisk::test
