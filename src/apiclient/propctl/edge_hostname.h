// Edge hostnames: the platform's names that property hostnames point to. Changing one is the hostctl client's work.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "apiclient/propctl/response.h"
#include "apiclient/propctl/settings.h"

namespace orbisk::propctl {

// The operation descriptions in edge_hostname.cpp hold the addresses of these objects. Being
// inline, each is one object with one address in the whole program, whichever source file includes
// the header.
inline constexpr api::OperationSentinel ErrGetEdgeHostnames{"GetEdgeHostnames", "fetching edge hostnames"};
inline constexpr api::OperationSentinel ErrGetEdgeHostname{"GetEdgeHostname", "fetching edge hostname"};
inline constexpr api::OperationSentinel ErrCreateEdgeHostname{"CreateEdgeHostname", "creating edge hostname"};

// Serves both directions: read as part of an existing edge hostname and sent as part of a new one.
struct UseCase {
  std::string Option;
  std::string Type;
  // A data member may share the name of its struct only while the struct declares no constructor,
  // so adding one here would not compile.
  std::string UseCase;

  FIELDS(FIELD(Option, "option").Required(), FIELD(Type, "type").Required().OneOf({"GLOBAL"}),
         FIELD(UseCase, "useCase").Required());
};

struct EdgeHostnameGetItem {
  std::string ID;
  std::string Domain;  // The whole name.
  std::string ProductID;
  std::string DomainPrefix;
  std::string DomainSuffix;
  // Inside this struct the name Status means this string, not the Status type that methods return.
  std::string Status;
  bool Secure = false;
  std::string IPVersionBehavior;
  std::vector<UseCase> UseCases;

  FIELDS(FIELD(ID, "edgeHostnameId"), FIELD(Domain, "edgeHostnameDomain"), FIELD(ProductID, "productId"),
         FIELD(DomainPrefix, "domainPrefix"), FIELD(DomainSuffix, "domainSuffix"), FIELD(Status, "status").OmitEmpty(),
         FIELD(Secure, "secure"), FIELD(IPVersionBehavior, "ipVersionBehavior"),
         FIELD(UseCases, "useCases").OmitEmpty());
};

// These fields carry rules but no wire names. Options is not listed below, so no rule applies to
// it and it may be empty.
struct GetEdgeHostnamesRequest {
  std::string ContractID;
  std::string GroupID;
  std::vector<std::string> Options;

  FIELDS(FIELD(ContractID).Required(), FIELD(GroupID).Required());
};

// Adds the ID to the rules of the list request; the ID fills the slot in the path.
struct GetEdgeHostnameRequest {
  std::string EdgeHostnameID;
  std::string ContractID;
  std::string GroupID;
  std::vector<std::string> Options;

  FIELDS(FIELD(EdgeHostnameID).Required(), FIELD(ContractID).Required(), FIELD(GroupID).Required());
};

struct GetEdgeHostnamesResponse {
  std::string AccountID;
  std::string ContractID;
  std::string GroupID;
  ItemList<EdgeHostnameGetItem> EdgeHostnames;
  // Not listed in FIELDS, because the answer has no such field. GetEdgeHostnames leaves it at its
  // defaults.
  EdgeHostnameGetItem EdgeHostname;  // After GetEdgeHostname, the first of the list.

  FIELDS(FIELD(AccountID, "accountId"), FIELD(ContractID, "contractId"), FIELD(GroupID, "groupId"),
         FIELD(EdgeHostnames, "edgeHostnames"));
};

// SecureNetwork steers two other members: it fixes which DomainSuffix is accepted and whether
// CertEnrollmentID must be given.
struct EdgeHostnameCreate {
  std::string ProductID;
  std::string DomainPrefix;
  std::string DomainSuffix;
  bool Secure = false;
  std::string SecureNetwork;
  int64_t SlotNumber = 0;
  std::string IPVersionBehavior;
  int64_t CertEnrollmentID = 0;
  std::vector<UseCase> UseCases;

  // When limits the Required before it. With kEnhancedTLS as the network, a CertEnrollmentID left
  // at 0 breaks the rule; with another network the 0 is accepted and OmitEmpty keeps it out of the
  // body. Nested applies the rules of UseCase to each element.
  FIELDS(
      FIELD(ProductID, "productId").Required(), FIELD(DomainPrefix, "domainPrefix").Required(),
      FIELD(DomainSuffix, "domainSuffix").Required().CheckWith(CheckSuffixFitsNetwork),
      FIELD(Secure, "secure").OmitEmpty(), FIELD(SecureNetwork, "secureNetwork").OmitEmpty().OneOf(kSecureNetworks),
      FIELD(SlotNumber, "slotNumber").OmitEmpty(),
      FIELD(IPVersionBehavior, "ipVersionBehavior").Required().OneOf({"IPV4", "IPV6_PERFORMANCE", "IPV6_COMPLIANCE"}),
      FIELD(CertEnrollmentID, "certEnrollmentId")
          .OmitEmpty()
          .Required()
          .When(NeedsCertificate)
          .Where("the edge hostname is in the enhanced TLS domain"),
      FIELD(UseCases, "useCases").OmitEmpty().Nested());

  // Receives the whole record and not just the suffix, since the rule compares two members.
  static Status CheckSuffixFitsNetwork(const EdgeHostnameCreate& hostname);
  static bool NeedsCertificate(const EdgeHostnameCreate& hostname) { return hostname.SecureNetwork == kEnhancedTLS; }
};

// Nested makes the rules of EdgeHostnameCreate part of checking this request. The member has no
// wire name because CreateEdgeHostname sends it alone, as the whole body.
struct CreateEdgeHostnameRequest {
  std::string ContractID;
  std::string GroupID;
  std::vector<std::string> Options;
  EdgeHostnameCreate EdgeHostname;

  FIELDS(FIELD(ContractID).Required(), FIELD(GroupID).Required(), FIELD(EdgeHostname).Nested());
};

// Only the link is decoded; CreateEdgeHostname fills in the ID afterwards.
struct CreateEdgeHostnameResponse {
  std::string EdgeHostnameLink;
  std::string EdgeHostnameID;  // From the link.

  FIELDS(FIELD(EdgeHostnameLink, "edgeHostnameLink"));
};

}  // namespace orbisk::propctl
