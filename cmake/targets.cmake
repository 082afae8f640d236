# A folder is a target: its sources are the .cpp files that lie in it.

# orbisk_library(<name> [<library>...])
function(orbisk_library name)
  file(GLOB sources CONFIGURE_DEPENDS *.cpp *.h)
  add_library(${name} STATIC ${sources})
  set_target_properties(${name} PROPERTIES LINKER_LANGUAGE CXX)
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARGN})
  if(CMAKE_CURRENT_SOURCE_DIR MATCHES "^${PROJECT_SOURCE_DIR}/src/providers/")
    orbisk_precompiled_for(${name} providers)
  endif()
endfunction()

# orbisk_test_library(<name> [<library>...]): test support, which sees nothing of src/ unless it links it.
function(orbisk_test_library name)
  file(GLOB sources CONFIGURE_DEPENDS *.cpp *.h)
  list(FILTER sources EXCLUDE REGEX "_test\\.cpp$")
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARGN})
  if(CMAKE_CURRENT_SOURCE_DIR MATCHES "^${PROJECT_SOURCE_DIR}/tests/support/sandbox(/|$)")
    orbisk_precompiled_for(${name} sandbox)
  endif()
endfunction()

# orbisk_test(<name> [<library>...]): one test executable from the folder's *_test.cpp files.
function(orbisk_test name)
  file(GLOB sources CONFIGURE_DEPENDS *_test.cpp)
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARGN} lib::gtest)
  if(product_fixture IN_LIST ARGN)
    orbisk_precompiled_for(${name} product_tests)
  else()
    orbisk_precompiled_for(${name} tests)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       PROPERTIES LABELS ${name} TIMEOUT 900)
endfunction()
include(GoogleTest)

# orbisk_terraform_test(<name> <provider executable> [<library>...]): tests on the ProductTest fixture.
function(orbisk_terraform_test name provider)
  orbisk_test(${name} product_fixture ${ARGN})
  add_dependencies(${name} ${provider})
  file(GENERATE OUTPUT ${name}_provider.cpp CONTENT
       "namespace orbisk::test { extern const char* const kProviderUnderTest = \"$<TARGET_FILE:${provider}>\"; }\n")
  target_sources(${name} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${name}_provider.cpp)
endfunction()

# orbisk_product_test(<product> <its library> [<library>...]): the executable <product>_provider_test, with the
# product's sandbox routes, and a provider under test that holds this product alone.
function(orbisk_product_test product library)
  configure_file(${PROJECT_SOURCE_DIR}/tests/support/product/provider_under_test.cpp.in provider_under_test.cpp @ONLY)
  add_executable(${product}_provider_under_test ${CMAKE_CURRENT_BINARY_DIR}/provider_under_test.cpp)
  target_include_directories(${product}_provider_under_test PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${product}_provider_under_test PRIVATE ${library} lib::static_runtime)
  orbisk_terraform_test(${product}_provider_test ${product}_provider_under_test ${library} sandbox_${product} ${ARGN})
endfunction()

# orbisk_products_test(<name> [<library>...]): the executable <name>_provider_test, with every product's sandbox
# routes, and a provider under test that holds every product, as src/products.cpp lists them.
function(orbisk_products_test name)
  file(GLOB products RELATIVE ${PROJECT_SOURCE_DIR}/src CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/providers/*/CMakeLists.txt)
  list(TRANSFORM products REPLACE "providers/(.+)/CMakeLists.txt" "providers_\\1")
  file(GLOB sandboxes RELATIVE ${PROJECT_SOURCE_DIR}/tests/support/sandbox CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/tests/support/sandbox/*/CMakeLists.txt)
  list(TRANSFORM sandboxes REPLACE "(.+)/CMakeLists.txt" "sandbox_\\1")
  list(REMOVE_ITEM sandboxes sandbox_program)
  configure_file(${PROJECT_SOURCE_DIR}/tests/support/product/products_under_test.cpp.in products_under_test.cpp COPYONLY)
  add_executable(${name}_provider_under_test ${CMAKE_CURRENT_BINARY_DIR}/products_under_test.cpp
                 ${PROJECT_SOURCE_DIR}/src/products.cpp)
  target_include_directories(${name}_provider_under_test PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name}_provider_under_test PRIVATE ${products} lib::static_runtime)
  orbisk_terraform_test(${name}_provider_test ${name}_provider_under_test ${sandboxes} ${ARGN})
endfunction()

# Adds every folder below this one that is a target.
function(orbisk_subdirectories)
  file(GLOB lists CONFIGURE_DEPENDS */CMakeLists.txt)
  foreach(list IN LISTS lists)
    cmake_path(GET list PARENT_PATH folder)
    add_subdirectory(${folder})
  endforeach()
endfunction()
