/*
 * Checks which certificate authorities a TrustStore hands to a TLS context, by letting OpenSSL
 * verify a certificate against the store installed there. The fixture writes two certificates into
 * separate folders and unsets both environment settings. The tests then vary the bundle list or a
 * setting before they construct a new TrustStore, and compare what it accepts with what Missing()
 * reports.
 */
#include "apiclient/session/trust_store.h"

#include <gmock/gmock.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>

#include "tests/support/files.h"
#include "tests/support/sandbox/sandbox.h"
#include "tests/support/scoped_env.h"

namespace orbisk::session {
namespace {

// Whether a connection that the store verifies would accept the certificate, which is its own authority.
bool Trusts(const TrustStore& trust, const std::string& certificate_file) {
  const std::unique_ptr<SSL_CTX, void (*)(SSL_CTX*)> connection(SSL_CTX_new(TLS_client_method()), SSL_CTX_free);
  if (!trust.InstallIn(connection.get())) return false;
  X509_STORE* store = nullptr;
  // A get0 call lends the store: the connection context still owns it, so it gets no owner here.
  SSL_CTX_get0_verify_cert_store(connection.get(), &store);
  const std::unique_ptr<BIO, int (*)(BIO*)> file(BIO_new_file(certificate_file.c_str(), "r"), BIO_free);
  const std::unique_ptr<X509, void (*)(X509*)> certificate(PEM_read_bio_X509(file.get(), nullptr, nullptr, nullptr),
                                                           X509_free);
  // Declared last so that it is freed first, because it only borrows the store and the
  // certificate.
  const std::unique_ptr<X509_STORE_CTX, void (*)(X509_STORE_CTX*)> verification(X509_STORE_CTX_new(),
                                                                                X509_STORE_CTX_free);
  // No intermediate certificates are passed, so the self-signed certificate verifies only if the
  // store itself holds it.
  X509_STORE_CTX_init(verification.get(), store, certificate.get(), nullptr);
  return X509_verify_cert(verification.get()) == 1;
}

class TrustStores : public testing::Test {
 protected:
  TrustStores() {
    test::WriteText(ours, test::ReadText(sandbox.CertificateFile()));
    test::WriteText(theirs, test::ReadText(stranger.CertificateFile()));
  }

  // Members are built in this order: the folders must exist before the paths below are made from
  // them.
  const test::Sandbox sandbox, stranger;
  const test::TemporaryFolder folder, their_folder;
  const std::string ours = folder / "ours.pem", theirs = their_folder / "theirs.pem";
  test::ScopedEnv env{{"SSL_CERT_FILE", std::nullopt}, {"SSL_CERT_DIR", std::nullopt}};
};

TEST_F(TrustStores, TakeTheFirstSystemBundleThatExistsWhereNoSettingNamesOne) {
  // The first path does not exist, so the second is taken and the third is never consulted, hence
  // the refusal of theirs.
  const SystemBundle system[] = {{"/nowhere/bundle.crt"}, {ours.c_str()}, {theirs.c_str()}};
  const TrustStore store(system);
  EXPECT_TRUE(Trusts(store, ours));
  EXPECT_FALSE(Trusts(store, theirs));
  EXPECT_EQ(store.Missing(), "");

  env.Set("SSL_CERT_FILE", theirs);  // In place of the system's bundle.
  const TrustStore named(system);
  EXPECT_TRUE(Trusts(named, theirs));
  EXPECT_FALSE(Trusts(named, ours));

  env.Set("SSL_CERT_FILE", std::nullopt);  // Beside it.
  env.Set("SSL_CERT_DIR", std::string(their_folder.Path()));
  const TrustStore beside(system);
  EXPECT_TRUE(Trusts(beside, theirs));
  EXPECT_TRUE(Trusts(beside, ours));
}

TEST_F(TrustStores, SayWhereTheyLookedWhenThereIsNothingToTrust) {
  const SystemBundle system[] = {{"/nowhere/bundle.crt", "/nowhere"}, {"/etc"}};  // A folder is no bundle.
  // Just the first field of an entry is named: "/nowhere", the second field of the first entry, is
  // not in the message.
  EXPECT_EQ(TrustStore(system).Missing(),
            "found no certificate authorities to trust: neither SSL_CERT_FILE nor SSL_CERT_DIR is set, and none of "
            "/nowhere/bundle.crt, /etc exists");
  EXPECT_FALSE(Trusts(TrustStore(system), ours));

  // A setting is enough, whatever it holds: what it fails to give is told when a certificate is refused.
  env.Set("SSL_CERT_DIR", "/nowhere");
  EXPECT_EQ(TrustStore(system).Missing(), "");
}

}  // namespace
}  // namespace orbisk::session
