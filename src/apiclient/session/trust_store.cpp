#include "apiclient/session/trust_store.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>
#include <vector>

#include "base/os.h"
#include "base/text.h"

namespace orbisk::session {
namespace {

constexpr SystemBundle kBundles[] = {
    {"/etc/ssl/certs/ca-certificates.crt", "/etc/ssl/certs"},  // Debian, Ubuntu, Alpine.
    {"/etc/pki/tls/certs/ca-bundle.crt"},                      // RHEL, Fedora, Amazon Linux.
    {"/etc/pki/ca-trust/extracted/pem/tls-ca-bundle.pem"},     // The same, where the link above is missing.
    {"/etc/ssl/ca-bundle.pem", "/etc/ssl/certs"},              // SUSE.
    {"/etc/ssl/cert.pem"},                                     // Alpine, where only this is left.
};

std::pair<std::string, std::string> Settings() { return {os::GetEnv("SSL_CERT_FILE"), os::GetEnv("SSL_CERT_DIR")}; }

// Whether the folder files its certificates under the hashes of their subjects, as in "3513523f.0".
bool IsIndexed(const std::string& folder) {
  std::error_code failure;
  for (std::filesystem::directory_iterator entry(folder, failure), end; entry != end; entry.increment(failure)) {
    if (entry->path().extension() == ".0") return true;
  }
  return false;
}

// An indexed folder is read one certificate at a time, as they are needed. Any other is read whole. Tells whether
// the folder is there.
bool LoadFolder(X509_STORE* store, const std::string& folder) {
  std::error_code failure;
  if (!std::filesystem::is_directory(folder, failure)) return false;
  if (IsIndexed(folder)) return X509_STORE_load_path(store, folder.c_str()) == 1;
  for (std::filesystem::directory_iterator entry(folder, failure), end; entry != end; entry.increment(failure)) {
    if (entry->is_regular_file(failure)) X509_STORE_load_file(store, entry->path().c_str());
  }
  return true;
}

bool IsFile(const char* path) {
  std::error_code failure;
  return std::filesystem::is_regular_file(path, failure);
}

const SystemBundle* FirstExisting(std::span<const SystemBundle> system) {
  const auto found = std::ranges::find_if(system, [](const SystemBundle& bundle) { return IsFile(bundle.file); });
  return found == system.end() ? nullptr : &*found;
}

std::string Where(std::span<const SystemBundle> system) {
  std::vector<std::string> files;
  for (const SystemBundle& bundle : system) files.push_back(bundle.file);
  return Join(files, ", ");
}

}  // namespace

const std::span<const SystemBundle> kSystemBundles = kBundles;

std::shared_ptr<const TrustStore> TrustStore::Shared() {
  static std::mutex mutex;
  static std::map<decltype(Settings()), std::weak_ptr<const TrustStore>> in_use;
  const std::scoped_lock lock(mutex);
  std::weak_ptr<const TrustStore>& known = in_use[Settings()];
  std::shared_ptr<const TrustStore> store = known.lock();
  if (!store) known = store = std::make_shared<const TrustStore>();
  return store;
}

// Where the system's folder is indexed, its bundle holds the same certificates and need not be parsed.
TrustStore::TrustStore(std::span<const SystemBundle> system) : store_(X509_STORE_new()) {
  const auto [named_file, named_folders] = Settings();
  const SystemBundle* found = FirstExisting(system);
  const std::string system_folder = found && found->folder ? found->folder : "";
  const std::string folders = named_folders.empty() ? system_folder : named_folders;
  std::vector<std::string> unread;
  for (const std::string& folder : Split(folders, ":")) {
    if (!LoadFolder(store_, folder) && !named_folders.empty() && !folder.empty())
      unread.push_back("SSL_CERT_DIR names " + Quote(folder));
  }
  if (!named_file.empty()) {
    if (X509_STORE_load_file(store_, named_file.c_str()) != 1)
      unread.push_back("SSL_CERT_FILE names " + Quote(named_file));
  } else if (found && (!named_folders.empty() || !IsIndexed(folders))) {
    X509_STORE_load_file(store_, found->file);
  }
  X509_STORE_set_flags(store_, X509_V_FLAG_PARTIAL_CHAIN);  // A trusted certificate need not be a root.
  ERR_clear_error();                                        // What could not be read is simply not trusted.
  if (!unread.empty()) unread_ = Join(unread, " and ") + ", in which no certificate could be read";
  if (!found && named_file.empty() && named_folders.empty()) {
    missing_ =
        "found no certificate authorities to trust: neither SSL_CERT_FILE nor SSL_CERT_DIR is set, and none of " +
        Where(system) + " exists";
  }
}

TrustStore::~TrustStore() { X509_STORE_free(store_); }

bool TrustStore::InstallIn(ssl_ctx_st* connection) const {
  return SSL_CTX_set1_verify_cert_store(connection, store_) == 1;
}

}  // namespace orbisk::session
