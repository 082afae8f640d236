// The fixture of the scripts tests, and the configurations that they apply.
#pragma once

#include <fmt/format.h>

#include <string>

#include "tests/providers/scriptlets/bundles.h"
#include "tests/support/product/fixture.h"
#include "tests/support/sandbox/scriptlets/keystash.h"
#include "tests/support/sandbox/scriptlets/scriptlets.h"

namespace orbisk::test {

// These addresses must match the type and the label `it` in the blocks built below, as the tests
// look up the state by them.
inline constexpr char kScript[] = "orbisk_scriptlet.it";
inline constexpr char kActivation[] = "orbisk_scriptlets_activation.it";

// Method and path patterns for picking out the sandbox's requests. A part in braces matches
// whatever stands there, so `kUpload` finds the uploads of every script.
inline constexpr char kValidate[] = "POST /scriptlets/v1/validations";
inline constexpr char kCreateScript[] = "POST /scriptlets/v1/ids";
inline constexpr char kUpload[] = "POST /scriptlets/v1/ids/{id}/versions";
inline constexpr char kActivate[] = "POST /scriptlets/v1/ids/{id}/activations";
inline constexpr char kPollActivation[] = "GET /scriptlets/v1/ids/{id}/activations/{change}";
inline constexpr char kDeactivate[] = "POST /scriptlets/v1/ids/{id}/deactivations";
inline constexpr char kPollDeactivation[] = "GET /scriptlets/v1/ids/{id}/deactivations/{change}";

// `more` goes inside the block.
inline std::string Script(const std::string& more = R"(local_bundle = "bundle.tgz")", const std::string& name = "hello",
                          int tier = 100, const std::string& group = "grp_12") {
  // `more` is an argument and not part of the format string, so its own braces need no doubling.
  // Passing an empty text leaves the script without a `local_bundle`.
  return fmt::format(R"(
    resource "orbisk_scriptlet" "it" {{
      name             = "{}"
      group_id         = "{}"
      resource_tier_id = {}
      {}
    }})",
                     name, group, tier, more);
}

// Of the script above, made in the same configuration.
inline std::string Activation(const std::string& more = "", const std::string& network = "STAGING") {
  // The references make Terraform create the script first and activate the version that it got.
  // The configuration must therefore also contain `Script()`.
  return fmt::format(R"(
    resource "orbisk_scriptlets_activation" "it" {{
      scriptlet_id = orbisk_scriptlet.it.scriptlet_id
      version      = orbisk_scriptlet.it.version
      network      = "{}"
      {}
    }})",
                     network, more);
}

// Of a script that is there already.
inline std::string ActivationOf(int id, const std::string& version, const std::string& more = "",
                                const std::string& network = "STAGING") {
  // Id and version are written out, with no reference to a script resource, so the configuration
  // can stand without one.
  return fmt::format(R"(
    resource "orbisk_scriptlets_activation" "it" {{
      scriptlet_id = {}
      version      = "{}"
      network      = "{}"
      {}
    }})",
                     id, version, network, more);
}

// Adds the scripts service and the key-value store to the product's sandbox. Tests set up or
// inspect the platform's side through these two, and act on it through Terraform.
class ScriptletsTest : public ProductTest {
 protected:
  // Into the working directory, where the provider runs.
  void WriteBundle(const std::string& bundle, const std::string& path = "bundle.tgz") { terraform.Write(path, bundle); }

  // Both are built on the inherited `sandbox`, which as part of the base exists before them and
  // outlives them.
  Scriptlets scriptlets{sandbox};
  KeyStash keystash{sandbox};
};

}  // namespace orbisk::test
