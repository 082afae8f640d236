// The authorities that a server's certificate must lead to. SSL_CERT_FILE names a bundle of them, and SSL_CERT_DIR
// folders; what neither names comes from the system: the first of the distributions' bundles that exists, and the
// folder in which that distribution files the same certificates by hash. Reading them costs far more than a handshake,
// so all connections share one store. Thread-safe.
#pragma once

#include <memory>
#include <span>
#include <string>

struct ssl_ctx_st;
struct x509_store_st;

namespace orbisk::session {

// Where a distribution keeps its bundle, and the folder that indexes the same certificates, if it has one.
struct SystemBundle {
  const char* file;
  const char* folder = nullptr;
};

// Debian and Ubuntu, RHEL and Fedora, SUSE, Alpine.
extern const std::span<const SystemBundle> kSystemBundles;

class TrustStore {
 public:
  // The store that is already in use for the present settings, or else a newly read one.
  static std::shared_ptr<const TrustStore> Shared();

  explicit TrustStore(std::span<const SystemBundle> system = kSystemBundles);
  TrustStore(const TrustStore&) = delete;
  TrustStore& operator=(const TrustStore&) = delete;
  ~TrustStore();

  // Has a connection verify its peer against this store alone.
  [[nodiscard]] bool InstallIn(ssl_ctx_st* connection) const;

  // Which of the files and folders that the settings name gave no certificate, as
  // `SSL_CERT_FILE names "/a", in which no certificate could be read`; empty when all did.
  const std::string& Unread() const { return unread_; }

  // Why no server can be trusted, when neither setting is given and no system bundle exists: it names where it looked.
  // Empty otherwise.
  const std::string& Missing() const { return missing_; }

 private:
  x509_store_st* store_;
  std::string unread_;
  std::string missing_;
};

}  // namespace orbisk::session
