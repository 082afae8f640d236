#include "toolkit/server/certificate.h"

#include <openssl/ec.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <memory>

namespace orbisk::tf {
namespace {

constexpr long kClockSkewSeconds = 30;
constexpr long kLifetimeSeconds = 365L * 24 * 60 * 60;
constexpr const char* kCurve = "P-256";

template <class T, auto Free>
using Owned = std::unique_ptr<T, std::integral_constant<decltype(Free), Free>>;

bool AddExtension(X509* certificate, int id, const char* value) {
  const Owned<X509_EXTENSION, X509_EXTENSION_free> extension(X509V3_EXT_conf_nid(nullptr, nullptr, id, value));
  return extension && X509_add_ext(certificate, extension.get(), -1);
}

// Writes the key's curve and point, as a certificate names an elliptic-curve key. X509_set_pubkey would encode the key
// and decode it again, and each time OpenSSL looks through all its encoders or decoders: that costs more than making
// the key.
bool SetPublicKey(X509* certificate, EVP_PKEY* key) {
  unsigned char* point = nullptr;
  const size_t size = EVP_PKEY_get1_encoded_public_key(key, &point);
  if (size == 0) return false;
  if (!X509_PUBKEY_set0_param(X509_get_X509_PUBKEY(certificate), OBJ_nid2obj(NID_X9_62_id_ecPublicKey), V_ASN1_OBJECT,
                              OBJ_nid2obj(EC_curve_nist2nid(kCurve)), point, static_cast<int>(size))) {
    OPENSSL_free(point);
    return false;
  }
  return true;
}

bool SelfSign(X509* certificate, EVP_PKEY* key) {
  X509_NAME* name = X509_get_subject_name(certificate);
  const auto* host = reinterpret_cast<const unsigned char*>("localhost");
  return X509_set_version(certificate, X509_VERSION_3) && ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1) &&
         X509_NAME_add_entry_by_NID(name, NID_commonName, MBSTRING_ASC, host, -1, -1, 0) &&
         X509_set_issuer_name(certificate, name) &&
         X509_gmtime_adj(X509_getm_notBefore(certificate), -kClockSkewSeconds) &&
         X509_gmtime_adj(X509_getm_notAfter(certificate), kLifetimeSeconds) &&
         AddExtension(certificate, NID_subject_alt_name, "DNS:localhost") && SetPublicKey(certificate, key) &&
         X509_sign(certificate, key, EVP_sha256());
}

// What the function writes; empty if it fails.
std::string Written(const auto& write) {
  const Owned<BIO, BIO_free> memory(BIO_new(BIO_s_mem()));
  if (!memory || !write(memory.get())) return {};
  char* data = nullptr;
  const long size = BIO_get_mem_data(memory.get(), &data);
  return {data, static_cast<size_t>(size)};
}

}  // namespace

Result<Certificate> NewCertificate() {
  const Owned<EVP_PKEY, EVP_PKEY_free> key(EVP_EC_gen(kCurve));
  const Owned<X509, X509_free> signed_key(X509_new());
  if (!key || !signed_key || !SelfSign(signed_key.get(), key.get())) return Error("cannot make a TLS certificate");
  Certificate certificate{
      .der = Written([&](BIO* out) { return i2d_X509_bio(out, signed_key.get()); }),
      .pem = Written([&](BIO* out) { return PEM_write_bio_X509(out, signed_key.get()); }),
      .key_pem = Written(
          [&](BIO* out) { return PEM_write_bio_PrivateKey(out, key.get(), nullptr, nullptr, 0, nullptr, nullptr); }),
  };
  if (certificate.der.empty() || certificate.pem.empty() || certificate.key_pem.empty()) {
    return Error("cannot encode the TLS certificate");
  }
  return certificate;
}

bool IsCertificatePem(const std::string& pem) {
  const Owned<BIO, BIO_free> in(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
  int certificates = 0;
  while (Owned<X509, X509_free>(PEM_read_bio_X509(in.get(), nullptr, nullptr, nullptr))) ++certificates;
  // Reading stops at the end of the text, or at a certificate that cannot be read.
  const bool at_end = ERR_GET_REASON(ERR_peek_last_error()) == PEM_R_NO_START_LINE;
  ERR_clear_error();
  return certificates > 0 && at_end;
}

}  // namespace orbisk::tf
