// The credentials of an API client, and the two places they are read from.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace orbisk::halvoris {

inline constexpr std::string_view kDefaultSection = "default";
inline constexpr int64_t kDefaultMaxBody = 131072;

inline constexpr Sentinel ErrEnvOptionMissing{"required option is missing from env"};
inline constexpr Sentinel ErrFileOptionMissing{"required option is missing from halvrc"};
inline constexpr Sentinel ErrFileLoad{"loading config file"};
inline constexpr Sentinel ErrSectionMissing{"provided config section does not exist"};
inline constexpr Sentinel ErrHostTrailingSlash{"host must not contain '/' at the end"};

// The credentials files read so far, each kept as it was read, so that what reads the same file again reads it once:
// a pipe gives its content only once. Thread-safe.
class CredentialsFiles {
 public:
  // The path must have been expanded. A failure is kept too.
  Result<std::string> Read(const std::string& path);

 private:
  std::mutex mutex_;
  std::map<std::string, Result<std::string>> read_;
};

// A host is a name or an address, perhaps with a port: the session sends to https://<host><path>, so anything more
// would change where a request goes, or fail it. Refuses one that ends in "/" with ErrHostTrailingSlash, and else
// says what is wrong: a scheme, blanks, a user name, a path, a query, an IPv6 address out of brackets, a port that is
// not a number; what comes before an '@', which may be a password, is not shown. The empty host passes, as a
// configuration that makes no request needs none.
Status CheckHost(std::string_view host);

struct Config {
  std::string Host;  // Without a scheme; it may have a port.
  std::string ClientToken;
  std::string ClientSecret;
  std::string AccessToken;
  std::string AccountKey;                 // The account to act for, if any.
  std::vector<std::string> HeaderToSign;  // Each counts only when written like Content-Type.
  int64_t MaxBody = kDefaultMaxBody;      // How much of a body is signed. At least 1.

  // From one section of an INI file; the path may begin with "~". No error quotes the file's content.
  static Result<Config> FromFile(std::string_view path, std::string_view section, CredentialsFiles& files);
  static Result<Config> FromFile(std::string_view path, std::string_view section) {
    CredentialsFiles once;
    return FromFile(path, section, once);
  }

  // From ORBISK_HOST and its like, or ORBISK_<SECTION>_HOST for a section other than the default.
  static Result<Config> FromEnv(std::string_view section);
  // The variable that FromEnv reads for a key of the file, such as "host".
  static std::string EnvVariable(std::string_view section, std::string_view key);

  // Refuses a host that no request could be sent to, as CheckHost does. Empty values pass.
  Status Validate() const;
};

}  // namespace orbisk::halvoris
