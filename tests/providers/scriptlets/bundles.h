// Script bundles made for the tests: tar archives, gzip-compressed.
#pragma once

#include <string>

#include "tests/support/sandbox/scriptlets/bundles.h"

namespace orbisk::test {

// A bundle as most tests use it: main.js and a bundle.json, with the script's text given.
inline std::string ScriptBundle(const std::string& script = "export function onClientRequest() {}") {
  return Bundle({{"main.js", script}, {"bundle.json", R"({"version": "1"})"}});
}

}  // namespace orbisk::test
