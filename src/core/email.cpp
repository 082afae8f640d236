#include "core/email.h"

#include <atomic>

#include "base/os.h"
#include "base/pattern.h"

namespace orbisk {
namespace {

// The limits of RFC 5321, and the unquoted local part of RFC 5322. The last label begins with a letter, or the resolver
// would take the domain for a numeric address and look up nothing.
constexpr size_t kLongestAddress = 254;
constexpr size_t kLongestLocalPart = 64;
constinit const Pattern kAddress{
    R"(^([\w!#$%&'*+/=?^`{|}~-]+(?:\.[\w!#$%&'*+/=?^`{|}~-]+)*)@((?:[[:alnum:]-]+\.)*[[:alpha:]][[:alnum:]-]*)$)"};

constinit std::atomic<MailDomainResolver> domain_resolves = os::CanReceiveMail;

bool Exists(const std::string& address) {
  if (address.size() > kLongestAddress) return false;
  const auto match = kAddress.Find(address);
  if (!match) return false;
  const std::string_view local_part = (*match)[1];
  const std::string domain((*match)[2]);
  return local_part.size() <= kLongestLocalPart && domain_resolves.load()(domain);
}

}  // namespace

tf::Diagnostics ValidateEmail(const tf::Value& value, const tf::Path&) {
  if (value.kind() != tf::Value::Kind::kString) return Errorf("value is not a string: {}", value.Text());
  if (value.String().empty()) return Error("cannot be blank");
  if (!Exists(value.String())) return Error("must be a valid email address");
  return {};
}

MailDomainResolver SetMailDomainResolver(MailDomainResolver resolver) { return domain_resolves.exchange(resolver); }

}  // namespace orbisk
