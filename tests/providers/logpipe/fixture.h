// The fixture of the log-stream tests, and the configurations that they apply.
#pragma once

#include <fmt/format.h>

#include <string>
#include <vector>

#include "tests/support/product/fixture.h"
#include "tests/support/sandbox/logpipe/logpipe.h"

namespace orbisk::test {

inline constexpr char kStream[] = "orbisk_logpipe.it";
inline constexpr char kCreate[] = "POST /logpipe-config-api/v2/log/streams";
inline constexpr char kRead[] = "GET /logpipe-config-api/v2/log/streams/{id}";
inline constexpr char kUpdate[] = "PUT /logpipe-config-api/v2/log/streams/{id}";
inline constexpr char kActivate[] = "POST /logpipe-config-api/v2/log/streams/{id}/activate";
inline constexpr char kDeactivate[] = "POST /logpipe-config-api/v2/log/streams/{id}/deactivate";
inline constexpr char kDelete[] = "DELETE /logpipe-config-api/v2/log/streams/{id}";

inline constexpr char kS3[] = R"(
  s3_connector {
    access_key        = "AKIA-ONE"
    secret_access_key = "s3cr3t-one"
    bucket            = "logs"
    display_name      = "to S3"
    path              = "edge/logs"
    region            = "us-east-1"
  })";

// Each member is a piece of Terraform's language.
struct StreamSettings {
  // StreamConfig pastes these values in as they stand. It writes the quotes around name, group and
  // contract itself, while active, properties, fields and the two blocks have to bring their whole
  // syntax with them.
  std::string active = "true";
  std::string name = "edge";
  std::string group = "grp_12";
  std::string contract = "ctr_C-1";
  std::string properties = R"(["prp_7"])";
  std::string fields = "[1000, 1002, 1003]";
  std::string delivery = R"(format = "JSON")";
  std::string connector = kS3;
  // Goes in last, inside the resource block: room for a timeouts or lifecycle block, or one more
  // attribute.
  std::string more;
};

// The arguments follow the order of the placeholders and not that of the struct: contract comes
// before group. Doubled braces are fmt's way to write a single one. A test that overrides delivery
// replaces the format line too, so it has to write the format again.
inline std::string StreamConfig(const StreamSettings& it = {}) {
  return fmt::format(R"(
    resource "orbisk_logpipe" "it" {{
      active         = {}
      contract_id    = "{}"
      group_id       = "{}"
      properties     = {}
      stream_name    = "{}"
      dataset_fields = {}
      delivery_configuration {{
        {}
        frequency {{
          interval_in_secs = 30
        }}
      }}
      {}
      {}
    }})",
                     it.active, it.contract, it.group, it.properties, it.name, it.fields, it.delivery, it.connector,
                     it.more);
}

class LogpipeTest : public ProductTest {
 protected:
  // The one stream that the sandbox holds.
  Logpipe::Stream& Only() {
    // Needs a stream to be there, because a failed EXPECT goes on to the next line. The reference
    // points into the sandbox's own map, so a test can change the stream through it.
    EXPECT_EQ(logpipe.Streams.size(), 1);
    return logpipe.Streams.begin()->second;
  }

  // "METHOD /path?query" of each request that changes something.
  std::vector<std::string> Writes() const {
    std::vector<std::string> writes;
    for (const Request& request : sandbox.Writes()) writes.push_back(request.Method + " " + request.Target);
    return writes;
  }

  Logpipe logpipe{sandbox};
};

}  // namespace orbisk::test
