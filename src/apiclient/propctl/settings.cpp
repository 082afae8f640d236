#include "apiclient/propctl/settings.h"

#include "base/os.h"
#include "base/text.h"

namespace orbisk::propctl {
namespace {

std::string Setting(const std::string& variable, std::string_view fallback) {
  const std::string value = os::GetEnv(variable);
  return value.empty() ? std::string(fallback) : value;
}

std::string Domain(const std::string& variable, std::string_view fallback) {
  return ToLower(Trim(Setting(variable, fallback), "."));
}

}  // namespace

std::string EdgeDomainOf(std::string_view secure_network) {
  if (secure_network == kStandardTLS) return Domain("ORBISK_EDGE_DOMAIN_STANDARD_TLS", "edge.orbisk.example");
  if (secure_network == kEnhancedTLS) return Domain("ORBISK_EDGE_DOMAIN_ENHANCED_TLS", "secure.orbisk.example");
  if (secure_network == kSharedCert) return Domain("ORBISK_EDGE_DOMAIN_SHARED_CERT", "shared.orbisk.example");
  return "";
}

std::string ProblemTypeBase() {
  return std::string(TrimSuffix(Setting("ORBISK_PROBLEM_TYPE_BASE", "https://problems.orbisk.example"), "/"));
}

}  // namespace orbisk::propctl
