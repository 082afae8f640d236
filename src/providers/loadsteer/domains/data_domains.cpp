// orbisk_loadsteer_domains: every domain that the credentials can see, in summary.
#include "apiclient/loadsteer/domain.h"
#include "providers/loadsteer/common/descriptions.h"
#include "providers/loadsteer/common/domain_model.h"
#include "providers/loadsteer/common/product.h"
#include "toolkit/framework/resource.h"

namespace orbisk::loadsteer_provider {
namespace {

constexpr char kDomains[] = "orbisk_loadsteer_domains";

// One row of the listing. Unlike the single domain's model, where the status is a nested block,
// Status here is a plain text, and the domain's datacenters, properties and maps are absent; the
// other data source gives those for one name.
struct DomainItemModel {
  Attr<std::string> Name;
  Attr<std::string> Status;
  Attr<std::string> AcgId;
  Attr<std::string> LastModified;
  Attr<std::string> LastModifiedBy;
  Attr<std::string> ChangeID;
  Attr<std::string> ActivationState;
  Attr<std::string> ModificationComments;
  Attr<bool> SignAndServe;
  Attr<std::string> SignAndServeAlgorithm;
  Attr<std::string> DeleteRequestID;
  // The only nested block of an item; the rest of the row is flat.
  Set<LinkModel> Links;

  ATTRIBUTES(
      ATTRIBUTE(Name, "name").Computed().Description("The unique domain name"),
      ATTRIBUTE(Status, "status").Computed().Description("The current status of the domain"),
      ATTRIBUTE(AcgId, "acg_id").Computed().Description("The contract with which the domain is associated"),
      ATTRIBUTE(LastModified, "last_modified").Computed().Description(about::data_source::kDomainLastModified),
      ATTRIBUTE(LastModifiedBy, "last_modified_by")
          .Computed()
          .Description("E-mail address of the administrator who made the last change"),
      ATTRIBUTE(ChangeID, "change_id").Computed().Description("Identifier of a version of the domain configuration"),
      ATTRIBUTE(ActivationState, "activation_state")
          .Computed()
          .Description("PENDING, COMPLETE, DENIED or DELETED: how far the domain's last change has got"),
      ATTRIBUTE(ModificationComments, "modification_comments")
          .Computed()
          .Description("A note about the changes to the domain"),
      ATTRIBUTE(SignAndServe, "sign_and_serve")
          .Computed()
          .Description("Whether the domain's records are signed for validating resolvers"),
      ATTRIBUTE(SignAndServeAlgorithm, "sign_and_serve_algorithm")
          .Computed()
          .Description("The signing algorithm: RSA_SHA1, RSA_SHA256, RSA_SHA512, ECDSA_P256_SHA256, "
                       "ECDSA_P384_SHA384, ED25519 or ED448"),
      ATTRIBUTE(DeleteRequestID, "delete_request_id")
          .Computed()
          .Description("Identifier of the delete request while the domain is being deleted"),
      BLOCK(Links, "links").Description("Links to the domain's API resources"));
};

// Has no required attribute, so a configuration sets nothing and the read depends only on the
// provider's credentials.
struct DomainsDataSourceModel {
  Attr<std::string> ID;
  Set<DomainItemModel> Domains;

  // The deprecated ID stays in the schema because configurations and states may still refer to it;
  // Read gives it the same constant text each time.
  ATTRIBUTES(ATTRIBUTE(ID, "id")
                 .Computed()
                 .Deprecated("Required by the terraform plugin testing framework, always set to "
                             "`orbisk_loadsteer_domains`.")
                 .Description(about::data_source::kID),
             BLOCK(Domains, "domains").Description("The domains"));
};

class DomainsDataSource final : public framework::DataSource<DomainsDataSourceModel> {
 public:
  static constexpr std::string_view kDescription = "List of domains under given contract.";

  // A single listing request supplies all the rows. A failed request returns before the model is
  // changed.
  Status Read(const Context& ctx, DomainsDataSourceModel& data) override {
    ctx.Log().Debug("LOADSTEER Domains DataSource Read");
    const auto domains = TRY(Client(meta()).ListDomains(ctx).Titled("fetching domains failed"));
    // The set is made null first and appended to only when there is something to add, so an
    // account without domains gives a null set rather than an empty one. With two domains it holds
    // two blocks. This matches how the single domain's data source treats its top-level lists.
    data.Domains = {};
    if (!domains.empty()) framework::Append(data.Domains, domains);
    // INTENDED: the ID only repeats the type's name.
    data.ID = kDomains;
    return {};
  }
};

}  // namespace

// The one name that the rest of the provider can reach; the class and its models stay private to
// this file.
std::unique_ptr<const tf::DataSourceType> NewDomainsDataSource() { return framework::Build<DomainsDataSource>(); }

}  // namespace orbisk::loadsteer_provider
