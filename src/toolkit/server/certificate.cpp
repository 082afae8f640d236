#include "toolkit/server/certificate.h"

#include <openssl/core_names.h>
#include <openssl/ec.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <iterator>
#include <memory>
#include <string_view>

namespace orbisk::tf {
namespace {

constexpr long kClockSkewSeconds = 30;
constexpr long kLifetimeSeconds = 365L * 24 * 60 * 60;
constexpr const char* kCurve = "P-256";

template <class T, auto Free>
using Owned = std::unique_ptr<T, std::integral_constant<decltype(Free), Free>>;

void FreeBytes(unsigned char* bytes) { OPENSSL_free(bytes); }
void FreeText(char* text) { OPENSSL_free(text); }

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

// PKCS #8 of a P-256 key, whose every length is fixed: the private scalar and the point go into gaps in a constant.
// PEM_write_bio_PrivateKey would look through all of OpenSSL's encoders for one, which costs more than making the key.
std::string PrivateKeyPem(EVP_PKEY* key) {
  // SEQUENCE { 0, SEQUENCE { id-ecPublicKey, prime256v1 }, OCTET STRING { SEQUENCE { 1, OCTET STRING scalar, ...
  static constexpr unsigned char kBeforeScalar[] = {
      0x30, 0x81, 0x87, 0x02, 0x01, 0x00, 0x30, 0x13, 0x06, 0x07, 0x2a, 0x86, 0x48, 0xce, 0x3d, 0x02, 0x01, 0x06,
      0x08, 0x2a, 0x86, 0x48, 0xce, 0x3d, 0x03, 0x01, 0x07, 0x04, 0x6d, 0x30, 0x6b, 0x02, 0x01, 0x01, 0x04, 0x20};
  // ... [1] { BIT STRING point } } } }
  static constexpr unsigned char kBeforePoint[] = {0xa1, 0x44, 0x03, 0x42, 0x00};
  constexpr size_t kScalarBytes = 32, kPointBytes = 65;

  BIGNUM* scalar = nullptr;
  if (!EVP_PKEY_get_bn_param(key, OSSL_PKEY_PARAM_PRIV_KEY, &scalar)) return {};
  const Owned<BIGNUM, BN_clear_free> owned_scalar(scalar);
  unsigned char* point = nullptr;
  const size_t point_size = EVP_PKEY_get1_encoded_public_key(key, &point);
  const Owned<unsigned char, FreeBytes> owned_point(point);
  if (point_size != kPointBytes) return {};

  unsigned char der[std::size(kBeforeScalar) + kScalarBytes + std::size(kBeforePoint) + kPointBytes];
  unsigned char* at = std::copy(std::begin(kBeforeScalar), std::end(kBeforeScalar), der);
  if (BN_bn2binpad(scalar, at, kScalarBytes) != static_cast<int>(kScalarBytes)) return {};
  at = std::copy(std::begin(kBeforePoint), std::end(kBeforePoint), at + kScalarBytes);
  std::copy(point, point + kPointBytes, at);
  std::string pem = Written([&](BIO* out) { return PEM_write_bio(out, "PRIVATE KEY", "", der, sizeof der) > 0; });
  OPENSSL_cleanse(der, sizeof der);
  return pem;
}

}  // namespace

Result<Certificate> NewCertificate() {
  const Owned<EVP_PKEY, EVP_PKEY_free> key(EVP_EC_gen(kCurve));
  const Owned<X509, X509_free> signed_key(X509_new());
  if (!key || !signed_key || !SelfSign(signed_key.get(), key.get())) return Error("cannot make a TLS certificate");
  Certificate certificate{
      .der = Written([&](BIO* out) { return i2d_X509_bio(out, signed_key.get()); }),
      .pem = Written([&](BIO* out) { return PEM_write_bio_X509(out, signed_key.get()); }),
      .key_pem = PrivateKeyPem(key.get()),
  };
  if (certificate.der.empty() || certificate.pem.empty() || certificate.key_pem.empty()) {
    return Error("cannot encode the TLS certificate");
  }
  return certificate;
}

// Reads the blocks as PEM, and checks that each holds one DER structure: gRPC reads the certificates themselves, and
// reading them here too would cost as much again.
bool IsCertificatePem(const std::string& pem) {
  const Owned<BIO, BIO_free> in(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
  int certificates = 0;
  bool readable = true;
  while (readable) {
    char* name = nullptr;
    char* header = nullptr;
    unsigned char* der = nullptr;
    long size = 0;
    if (!PEM_read_bio(in.get(), &name, &header, &der, &size)) break;
    const Owned<char, FreeText> owned_name(name), owned_header(header);
    const Owned<unsigned char, FreeBytes> owned_der(der);
    const unsigned char* at = der;
    long length = 0;
    int tag = 0;
    int kind = 0;
    const int form = ASN1_get_object(&at, &length, &tag, &kind, size);
    readable = std::string_view(name) == PEM_STRING_X509 && form == V_ASN1_CONSTRUCTED && kind == V_ASN1_UNIVERSAL &&
               tag == V_ASN1_SEQUENCE && at + length == der + size;
    certificates += readable ? 1 : 0;
  }
  // Reading stops at the end of the text, or at a block that cannot be read.
  const bool at_end = readable && ERR_GET_REASON(ERR_peek_last_error()) == PEM_R_NO_START_LINE;
  ERR_clear_error();
  return certificates > 0 && at_end;
}

}  // namespace orbisk::tf
