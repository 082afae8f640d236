// Between the names of a rule tree and the keys of a configuration.
#pragma once

#include <string>
#include <string_view>

namespace orbisk::ruleformats {

// The key of a published name: allowHTTPSDowngrade gives allow_https_downgrade, and subjectRDNs gives subject_rdns.
std::string ToSnakeCase(std::string_view name);

// The way back from a key, which a catalogue's nameMappings complete: i18n_charset gives i18NCharset.
std::string ToLowerCamel(std::string_view key);

// Words of lower-case letters and digits, joined by single underscores, and beginning with a letter.
bool IsKey(std::string_view text);

}  // namespace orbisk::ruleformats
