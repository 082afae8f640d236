# Precompiled headers: what nearly every file of a kind of target includes, compiled once for that kind and reused by
# every target of it (orbisk_precompiled_for). A file still includes what it uses; the headers only make it cheaper.
# A header belongs here only if most files of the kind include it, since a change to it recompiles them all.

set(standard_library
    <algorithm> <chrono> <cstdint> <functional> <map> <memory> <optional> <set> <string> <string_view> <utility>
    <variant> <vector>)

# orbisk_precompiled(<kind> <include folder>... HEADERS <header>...): the target orbisk_pch_<kind> compiles them.
function(orbisk_precompiled kind)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "HEADERS")
  set(source ${CMAKE_CURRENT_BINARY_DIR}/orbisk_pch_${kind}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// The headers of orbisk_pch_${kind} are all that it compiles.\n")
  add_library(orbisk_pch_${kind} OBJECT ${source})
  target_include_directories(orbisk_pch_${kind} PRIVATE ${arg_UNPARSED_ARGUMENTS})
  target_precompile_headers(orbisk_pch_${kind} PRIVATE ${standard_library} ${arg_HEADERS})
  # Never from the cache: a precompiled header holds the whole paths of what it includes, so one made in another
  # checkout would stand for other files, and each header would be defined twice.
  set_target_properties(orbisk_pch_${kind} PROPERTIES CXX_COMPILER_LAUNCHER
                        "${PROJECT_SOURCE_DIR}/cmake/fresh_precompiled_header")
endfunction()

# The products, which stand on every layer beneath them.
orbisk_precompiled(
  providers ${PROJECT_SOURCE_DIR}/src
  HEADERS <fmt/format.h> [["base/context.h"]] [["base/json.h"]] [["base/log.h"]] [["base/record.h"]]
          [["base/result.h"]] [["base/text.h"]] [["base/validation.h"]] [["toolkit/value/schema.h"]]
          [["toolkit/value/validators.h"]] [["toolkit/plugin/resource.h"]] [["apiclient/road/client.h"]]
          [["apiclient/road/operation.h"]] [["core/meta.h"]])

# The sandbox, which shares no code with the provider.
orbisk_precompiled(sandbox ${PROJECT_SOURCE_DIR} HEADERS <nlohmann/json.hpp> [["tests/support/sandbox/sandbox.h"]])

# Tests of a layer or a client, and tests of a product through Terraform.
set(test_headers <fmt/format.h> <gmock/gmock.h> <gtest/gtest.h>)
orbisk_precompiled(tests ${PROJECT_SOURCE_DIR} HEADERS ${test_headers})
orbisk_precompiled(product_tests ${PROJECT_SOURCE_DIR} HEADERS ${test_headers}
                   [["tests/support/product/fixture.h"]])

# orbisk_precompiled_for(<target> <kind>)
function(orbisk_precompiled_for target kind)
  target_precompile_headers(${target} REUSE_FROM orbisk_pch_${kind})
endfunction()
