#include "providers/iam/user_advice.h"

#include "base/pattern.h"

namespace orbisk::iam_provider {
namespace {

// The field of the profile that a refusal names, and the data source that lists the values that it may take.
struct Tip {
  Pattern pattern;
  std::string_view data_source;
  std::string_view attribute;
};

}  // namespace

std::string resourceIAMUserErrorAdvice(const Error& error) {
  static const Tip kTips[] = {
      {Pattern(R"(\b(preferredLanguage|[pP]referred [lL]anguage)\b)"), "orbisk_iam_supported_langs",
       "preferred_language"},
      {Pattern(R"(\b(contactType|[cC]ontact [tT]ype)\b)"), "orbisk_iam_contact_types", "contact_type"},
      {Pattern(R"(\b[cC]ountry\b)"), "orbisk_iam_countries", "country"},
      {Pattern(R"(\b(sessionTimeOut|[sS]ession [tT]ime ?[oO]ut)\b)"), "orbisk_iam_timeout_policies", "session_timeout"},
      {Pattern(R"(\b[sS]tate\b)"), "orbisk_iam_states", "state"},
  };
  const std::string text = error.Text();
  for (const Tip& tip : kTips) {
    if (tip.pattern.Matches(text)) {
      return fmt::format("Tip: Use the \"{}\" data source to get possible values for \"{}\"", tip.data_source,
                         tip.attribute);
    }
  }
  return "";
}

}  // namespace orbisk::iam_provider
