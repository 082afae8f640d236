#include "providers/property/ruleformats/validations.h"

#include <map>
#include <memory>
#include <mutex>

#include "base/text.h"
#include "core/validators.h"
#include "providers/property/ruleformats/large_counts.h"

namespace orbisk::ruleformats {
namespace {

// One pattern for each text, whichever options give it: the options of many entries share their patterns, and one
// with a large count takes tens of milliseconds to compile. Never freed, as a call may still be checking a value
// while the process ends.
const Pattern& SharedPattern(std::string source) {
  static std::mutex mutex;
  static auto& patterns = *new std::map<std::string, std::unique_ptr<const Pattern>, std::less<>>;
  const std::scoped_lock lock(mutex);
  const auto [it, added] = patterns.try_emplace(std::move(source));
  if (added) it->second = std::make_unique<const Pattern>(it->first);
  return *it->second;
}

// A catalogue has hundreds of patterns and a configuration meets few, so even the rewriting waits for the first use.
class PublishedPattern {
 public:
  explicit PublishedPattern(std::string source) : source_(std::move(source)) {}

  const std::string& Source() const { return source_; }

  const Pattern& Runnable() {
    std::call_once(once_, [this] { pattern_ = &SharedPattern(SplitLargeCounts(source_)); });
    return *pattern_;
  }

 private:
  std::string source_;
  std::once_flag once_;
  const Pattern* pattern_ = nullptr;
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

// Compiled apart, as the catalogue's every pattern is checked and few are used.
Status CheckPattern(std::string_view pattern) {
  const std::string rewritten = SplitLargeCounts(pattern);
  return Pattern(rewritten).Check();
}

}  // namespace orbisk::ruleformats
