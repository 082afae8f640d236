# The third-party libraries, all from Debian's packages, each as a target named lib::<name>.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

function(third_party name)
  add_library(lib::${name} INTERFACE IMPORTED)
  target_link_libraries(lib::${name} INTERFACE ${ARGN})
endfunction()

third_party(crypto -lssl -lcrypto)
third_party(cares -l:libcares.a)
third_party(gumbo -l:libgumbo.a)
third_party(re2 -l:libre2.a)
third_party(gtest -lgmock_main -lgmock -lgtest Threads::Threads)

pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
third_party(httplib PkgConfig::HTTPLIB)

# Terraform launches the provider three times for one plan, and loading these dynamically would be a quarter of a launch.
third_party(protobuf -l:libprotobuf-lite.a)
pkg_check_modules(GRPC REQUIRED grpc++)
list(FILTER GRPC_STATIC_LIBRARIES INCLUDE REGEX "^(grpc|gpr|upb|address_sorting|absl_)")
list(TRANSFORM GRPC_STATIC_LIBRARIES REPLACE "(.+)" "-l:lib\\1.a")
third_party(grpc ${GRPC_STATIC_LIBRARIES} lib::cares lib::re2 -lz lib::crypto Threads::Threads)

# For the executables that Terraform launches, for the same reason.
third_party(static_runtime -static-libstdc++ -static-libgcc)

include(cmake/https_client.cmake)
