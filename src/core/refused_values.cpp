#include "core/refused_values.h"

#include <fmt/format.h>

namespace orbisk {

void WarnOfRefusedValue(const std::function<void(std::string_view summary, std::string_view detail)>& warn,
                        std::string_view attribute, std::string_view message) {
  warn(attribute.empty() ? fmt::format("The apply will refuse this value: {}", message)
                         : fmt::format("The apply will refuse this value: {}: {}", attribute, message),
       "The apply checks this value before it sends any request, and stops there, changing nothing. The "
       "attribute's page says which values it takes.");
}

void WarnOfRefusedValue(plugin::ResourceDiff& d, std::string_view attribute, std::string_view message) {
  WarnOfRefusedValue(
      [&d](std::string_view summary, std::string_view detail) { d.Warn(std::string(summary), std::string(detail)); },
      attribute, message);
}

void WarnOfFindings(plugin::ResourceDiff& d, const std::type_info& record, const FieldErrors& findings) {
  if (findings.empty()) return;
  for (const plugin::Finding& finding : plugin::FindingsAt(d.Declared(), record, findings, d.GetRawConfig())) {
    WarnOfRefusedValue(d, finding.attribute, finding.message);
  }
}

}  // namespace orbisk
