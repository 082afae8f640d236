// The authorities that a server's certificate must lead to: those in the system's bundle and in its folder.
// SSL_CERT_FILE names another bundle, and SSL_CERT_DIR other folders. Reading them costs far more than a handshake, so
// all connections share one store. Thread-safe.
#pragma once

#include <memory>
#include <string>

struct ssl_ctx_st;
struct x509_store_st;

namespace orbisk::session {

class TrustStore {
 public:
  // The store that is already in use for the present settings, or else a newly read one.
  static std::shared_ptr<const TrustStore> Shared();

  TrustStore();
  TrustStore(const TrustStore&) = delete;
  TrustStore& operator=(const TrustStore&) = delete;
  ~TrustStore();

  // Has a connection verify its peer against this store alone.
  [[nodiscard]] bool InstallIn(ssl_ctx_st* connection) const;

  // Which of the files and folders that the settings name gave no certificate, as
  // `SSL_CERT_FILE names "/a", in which no certificate could be read`; empty when all did.
  const std::string& Unread() const { return unread_; }

 private:
  x509_store_st* store_;
  std::string unread_;
};

}  // namespace orbisk::session
