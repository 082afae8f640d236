#include "providers/property/ruleformats/validations.h"

#include <memory>
#include <mutex>
#include <optional>

#include "base/text.h"
#include "core/validators.h"
#include "providers/property/ruleformats/large_counts.h"

namespace orbisk::ruleformats {
namespace {

// A catalogue has hundreds of patterns and a configuration meets few, so even the rewriting waits for the first use.
class PublishedPattern {
 public:
  explicit PublishedPattern(std::string source) : source_(std::move(source)) {}

  const std::string& Source() const { return source_; }

  const Pattern& Runnable() {
    std::call_once(once_, [this] { pattern_.emplace(rewritten_ = SplitLargeCounts(source_)); });
    return *pattern_;
  }

 private:
  std::string source_;
  std::once_flag once_;
  std::string rewritten_;
  std::optional<Pattern> pattern_;
};

std::string Mismatch(std::string_view text, std::string_view pattern, const tf::Path& path) {
  const Result<std::string> name = GetSchemaFieldNameFromPath(path);
  return fmt::format("value {}{} does not match the pattern {}", name.ok() ? *name + ": " : "", Quote(text),
                     Quote(pattern));
}

// The toolkit's messages end in the text, and the patterns' quote it.
std::string Concealed(std::string_view message, std::string_view text) {
  constexpr std::string_view kMask = "(sensitive value)";
  const std::string ending = fmt::format("got {}", text);
  if (message.ends_with(ending)) return fmt::format("{}got {}", TrimSuffix(message, ending), kMask);
  return ReplaceAll(message, Quote(text), kMask);
}

}  // namespace

tf::Validator validateRegex(std::string pattern) {
  return
      [pattern = std::make_shared<PublishedPattern>(std::move(pattern))](const tf::Value& value, const tf::Path& path) {
        tf::Diagnostics findings;
        if (const std::string text = value.Text(); !text.empty() && !pattern->Runnable().Matches(text)) {
          findings.AddError(Mismatch(text, pattern->Source(), path), {}, path);
        }
        return findings;
      };
}

tf::Validator validateRegexOrVariable(std::string_view pattern) {
  return validateRegex(std::string(pattern) + "|{{.+}}");
}

tf::Validator validateAny(std::vector<tf::Validator> validators) {
  return [validators = std::move(validators)](const tf::Value& value, const tf::Path& path) -> tf::Diagnostics {
    tf::Diagnostics all;
    for (const tf::Validator& validator : validators) {
      tf::Diagnostics findings = validator(value, path);
      if (!findings.HasError()) return {};
      all.Append(std::move(findings));
    }
    return all;
  };
}

tf::Validator OnFloatText(tf::Validator validator) {
  return [validator = std::move(validator)](const tf::Value& value, const tf::Path& path) {
    return validator(FormatFloat(value.Float()), path);
  };
}

tf::Validator Concealing(tf::Validator validator) {
  return [validator = std::move(validator)](const tf::Value& value, const tf::Path& path) {
    const tf::Diagnostics findings = validator(value, path);
    tf::Diagnostics concealed;
    for (const tf::Diagnostic& finding : findings.all()) {
      concealed.AddError(Concealed(finding.summary, value.Text()), {}, path);
    }
    return concealed;
  };
}

Status CheckPattern(std::string_view pattern) { return PublishedPattern(std::string(pattern)).Runnable().Check(); }

}  // namespace orbisk::ruleformats
