/*
 * Runs an HTTPS server on a free loopback port and passes requests to one handler, which returns
 * an answer and the way to deliver it. Listener does the TLS handshake for a connection and lets
 * the library parse its requests, which go through Translated, the handler and Deliver on the
 * connection's own thread. Answers that are to break off or flood are written straight to the TLS
 * connection, past the library. The sockets in use are in open_, guarded by mutex_, so that
 * another thread can end them or wait for them.
 */
#include "tests/support/sandbox/https_server.h"

#include <httplib.h>
#include <poll.h>
#include <zlib.h>

namespace orbisk::test {
namespace {

template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

void Check(bool succeeded, const std::string& step) {
  if (!succeeded) throw std::runtime_error("the sandbox cannot " + step);
}

Owned<X509> SelfSigned(EVP_PKEY* key) {
  constexpr long kDay = 24 * 60 * 60;
  Owned<X509> certificate(X509_new(), X509_free);
  X509* x509 = certificate.get();
  X509_set_version(x509, X509_VERSION_3);
  ASN1_INTEGER_set(X509_get_serialNumber(x509), 1);
  X509_gmtime_adj(X509_getm_notBefore(x509), -kDay);
  X509_gmtime_adj(X509_getm_notAfter(x509), 30 * kDay);
  X509_NAME_add_entry_by_txt(X509_get_subject_name(x509), "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("Orbisk sandbox"), -1, -1, 0);
  X509_set_issuer_name(x509, X509_get_subject_name(x509));
  X509_set_pubkey(x509, key);
  // The last is a name that only a hosts file gives, where a test must see the provider resolve one.
  const Owned<X509_EXTENSION> names(
      X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost,DNS:sandbox.orbisk.test"),
      X509_EXTENSION_free);
  // The extension has to be added before the signing, since the signature covers it.
  Check(X509_add_ext(x509, names.get(), -1) && X509_sign(x509, key, EVP_sha256()), "make a certificate");
  return certificate;
}

Owned<SSL_CTX> NewTlsContext() {
  const Owned<EVP_PKEY> key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"), EVP_PKEY_free);
  Owned<SSL_CTX> context(SSL_CTX_new(TLS_server_method()), SSL_CTX_free);
  // The context takes its own references, so the certificate and the key may be freed here. The
  // certificate is set first, and the key is then checked against it.
  Check(key && context && SSL_CTX_use_certificate(context.get(), SelfSigned(key.get()).get()) &&
            SSL_CTX_use_PrivateKey(context.get(), key.get()),
        "set up TLS");
  return context;
}

class TlsStream : public httplib::Stream {
 public:
  explicit TlsStream(SSL* tls) : tls_(tls) {}

  ssize_t read(char* data, size_t size) override { return SSL_read(tls_, data, static_cast<int>(size)); }
  ssize_t write(const char* data, size_t size) override {
    const int written = SSL_write(tls_, data, static_cast<int>(size));
    return written > 0 || size == 0 ? written : -1;
  }
  // Claiming to be ready sends the library straight into SSL_read, which blocks until data comes,
  // with no polling before it.
  bool is_readable() const override { return true; }
  bool is_writable() const override { return true; }
  void get_remote_ip_and_port(std::string&, int&) const override {}
  void get_local_ip_and_port(std::string&, int&) const override {}
  socket_t socket() const override { return SSL_get_fd(tls_); }

 private:
  SSL* tls_;
};

// Gives each connection a thread, so one that is held open does not keep others waiting. Clearing
// the jthreads joins them, so shutdown returns only when their connections have ended.
class ThreadForEachTask : public httplib::TaskQueue {
 public:
  void enqueue(std::function<void()> task) override { threads_.emplace_back(std::move(task)); }
  void shutdown() override { threads_.clear(); }

 private:
  std::vector<std::jthread> threads_;
};

// The library reads the body of no GET, so one that has a body comes through as a POST, marked so.
constexpr char kGetWithBody[] = "x-sandbox-get-with-body";

Request Translated(const httplib::Request& given) {
  Request request{.Method = given.method, .Target = given.target, .Body = given.body};
  for (const auto& [name, value] : given.headers) request.Headers.emplace(Lower(name), value);
  for (const char* added : {"remote_addr", "remote_port", "local_addr", "local_port"}) request.Headers.erase(added);
  // Undoes what Converse does to a GET with a body; the count from erase tells whether the mark
  // was there.
  if (request.Headers.erase(kGetWithBody) > 0) request.Method = "GET";
  return request;
}

void AwaitHangUp(int socket, std::chrono::milliseconds limit) {
  // Returns when the client closes its side or the limit passes, and the caller goes on either
  // way. A limit of 0 returns at once.
  pollfd watch{.fd = socket, .events = POLLRDHUP};
  poll(&watch, 1, static_cast<int>(limit.count()));
}

// Promises a longer body than it sends.
void SendCutOff(SSL* tls, const Response& response) {
  // A body of 10 bytes is announced as 11 and sent as 5. Even an empty one is announced as 1, so
  // the client always finds it short.
  const std::string text = "HTTP/1.1 " + std::to_string(response.Status) +
                           " \r\nContent-Type: " + response.ContentType +
                           "\r\nContent-Length: " + std::to_string(response.Body.size() + 1) + "\r\n\r\n" +
                           response.Body.substr(0, response.Body.size() / 2);
  TlsStream(tls).write(text.data(), text.size());
}

// Sends the whole text, and tells whether the client still listens.
bool SendAll(SSL* tls, std::string_view text) {
  return text.empty() || TlsStream(tls).write(text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

// Compresses as it goes, so that the sandbox holds no more than a chunk of a flood.
bool SendGzipped(SSL* tls, int64_t bytes) {
  z_stream stream{};
  Check(deflateInit2(&stream, 1, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) == Z_OK, "compress");
  const std::string chunk(1 << 20, ' ');
  std::string out(1 << 16, '\0');
  bool listening = true;
  for (int64_t left = bytes; listening;) {
    const auto size = static_cast<uInt>(std::min<int64_t>(left, static_cast<int64_t>(chunk.size())));
    left -= size;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(chunk.data()));
    stream.avail_in = size;
    // Z_FINISH goes with the last chunk: 2.5 MiB are fed as 1, 1 and 0.5 MiB, and only the third
    // finishes the stream. With 0 bytes the first round finishes it.
    const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
    do {
      stream.next_out = reinterpret_cast<Bytef*>(out.data());
      stream.avail_out = static_cast<uInt>(out.size());
      deflate(&stream, flush);
      // There may be no output yet, which SendAll counts as sent. A full output buffer may mean
      // that more is waiting, so the inner loop goes on until deflate leaves room.
      listening = SendAll(tls, std::string_view(out.data(), out.size() - stream.avail_out));
    } while (listening && stream.avail_out == 0);
    if (flush == Z_FINISH) break;
  }
  deflateEnd(&stream);
  return listening;
}

// An answer that holds far more than any client should read, sent until the client hangs up.
void SendFlood(SSL* tls, const Response& response, const Delivery& delivery) {
  const std::string head = "HTTP/1.1 " + std::to_string(response.Status) +
                           " \r\nContent-Type: " + response.ContentType +
                           (delivery.Gzip ? "\r\nContent-Encoding: gzip" : "") + "\r\nConnection: close\r\n\r\n";
  if (!SendAll(tls, head)) return;
  if (delivery.Gzip) {
    SendGzipped(tls, delivery.FloodBytes);
    return;
  }
  const std::string chunk(1 << 16, ' ');
  for (int64_t left = delivery.FloodBytes; left > 0; left -= static_cast<int64_t>(chunk.size())) {
    if (!SendAll(tls, std::string_view(chunk).substr(0, std::min<int64_t>(left, chunk.size())))) return;
  }
}

void Deliver(Response response, const Delivery& delivery, SSL* tls, httplib::Response& out) {
  AwaitHangUp(SSL_get_fd(tls), delivery.Delay);
  if (delivery.How == Delivery::Manner::kCutOff) SendCutOff(tls, response);
  if (delivery.How == Delivery::Manner::kFlood) SendFlood(tls, response, delivery);
  // The library still tries to send what is put in out below, and the closed socket keeps that
  // from reaching the client as a second answer.
  if (delivery.How != Delivery::Manner::kWhole) shutdown(SSL_get_fd(tls), SHUT_RDWR);
  out.status = response.Status;
  out.headers.insert(response.Headers.begin(), response.Headers.end());
  if (!response.Body.empty()) out.set_content(response.Body, response.ContentType);
}

}  // namespace

// The library speaks HTTP. The connections are ours, to count, to break, and to hold open without polling.
class HttpsServer::Listener : public httplib::Server {
 public:
  explicit Listener(HttpsServer::Handler handler) {
    const auto serve = [handler = std::move(handler)](const httplib::Request& request, httplib::Response& out) {
      auto [response, delivery] = handler(Translated(request));
      Deliver(std::move(response), delivery, const_cast<SSL*>(request.ssl), out);
    };
    const std::string any = R"([\s\S]*)";
    Get(any, serve).Post(any, serve).Put(any, serve).Patch(any, serve).Delete(any, serve).Options(any, serve);
    new_task_queue = [] { return new ThreadForEachTask; };
    set_tcp_nodelay(true).set_read_timeout(std::chrono::hours(24)).set_write_timeout(std::chrono::hours(24));
    set_socket_options([](socket_t) {});  // By default it would share its port with another sandbox.
    port = bind_to_any_port("127.0.0.1");
    Check(port > 0 && ::listen(svr_sock_, SOMAXCONN) == 0, "listen");  // The library's own backlog is five.
    thread_ = std::jthread([this] { listen_after_bind(); });
    while (!is_running()) std::this_thread::yield();
  }

  ~Listener() override {
    // Stopping comes first, so that Admit turns away connections that arrive late. The lock is
    // released before the join because connection threads need it to remove their sockets, and the
    // join waits for those threads.
    stop();
    {
      const std::lock_guard lock(mutex_);
      for (const socket_t socket : open_) shutdown(socket, SHUT_RDWR);
    }
    thread_.join();
  }

  void CloseConnections() {
    std::unique_lock lock(mutex_);
    // Ends reading only, so an answer under way can still be written. The wait releases the mutex,
    // which lets the connection threads remove their sockets.
    for (const socket_t socket : open_) shutdown(socket, SHUT_RD);
    closed_.wait(lock, [this] { return open_.empty(); });
  }

  const Owned<SSL_CTX> context = NewTlsContext();
  int port = 0;
  std::atomic<int> connections = 0;

 private:
  bool process_and_close_socket(socket_t socket) override {
    if (Admit(socket)) Converse(socket);
    // A refused socket is removed as well, since Admit adds it either way. It leaves open_ before
    // it is closed, because the system may then give its number to a new connection, and the lock
    // is held until the close is done.
    const std::lock_guard lock(mutex_);
    open_.erase(socket);
    closed_.notify_all();
    return close(socket) == 0;
  }

  bool Admit(socket_t socket) {
    const std::lock_guard lock(mutex_);
    // Adding before checking leaves no gap: a socket is either in open_ when the destructor shuts
    // them down, or finds svr_sock_ already invalid.
    open_.insert(socket);
    return svr_sock_ != INVALID_SOCKET;
  }

  void Converse(socket_t socket) {
    const Owned<SSL> tls(SSL_new(context.get()), SSL_free);
    if (!SSL_set_fd(tls.get(), socket) || SSL_accept(tls.get()) != 1) return;
    ++connections;
    const auto prepare = [&](httplib::Request& request) {
      request.ssl = tls.get();
      // Such a request has no body, but the library would wait for one.
      if (!request.has_header("Content-Length") && !request.has_header("Transfer-Encoding")) {
        request.set_header("Content-Length", "0");
      } else if (request.method == "GET") {
        // A GET with a Content-Length of 12 becomes a marked POST here, and Translated makes it a
        // GET again for the handler.
        request.method = "POST";
        request.set_header(kGetWithBody, "1");
      }
    };
    TlsStream stream(tls.get());
    for (bool closed = false; !closed && process_request(stream, false, closed, prepare);) {
    }
    SSL_shutdown(tls.get());
  }

  std::mutex mutex_;
  std::condition_variable closed_;
  std::set<socket_t> open_;
  std::jthread thread_;
};

HttpsServer::HttpsServer(Handler handler) : listener_(std::make_unique<Listener>(std::move(handler))) {}
HttpsServer::~HttpsServer() = default;

int HttpsServer::Port() const { return listener_->port; }
int HttpsServer::Connections() const { return listener_->connections; }
void HttpsServer::CloseConnections() { listener_->CloseConnections(); }

std::string HttpsServer::CertificatePem() const {
  const Owned<BIO> memory(BIO_new(BIO_s_mem()), BIO_free_all);
  Check(PEM_write_bio_X509(memory.get(), SSL_CTX_get0_certificate(listener_->context.get())), "write its certificate");
  char* text = nullptr;
  // The pointer leads into the BIO's own memory, with no terminating null, so the text is copied
  // by its size before the BIO is freed.
  const long size = BIO_get_mem_data(memory.get(), &text);
  return {text, text + size};
}

}  // namespace orbisk::test
