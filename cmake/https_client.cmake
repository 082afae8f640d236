# libcurl, built from Debian's source package with only what the provider uses: HTTPS over HTTP/1.1 through OpenSSL,
# proxies, gzip, and c-ares, which resolves names from /etc/hosts and /etc/resolv.conf without the C library's modules.
# Debian's own static libcurl needs Kerberos and LDAP, which have no static form.
#
# It is built once, while the first build tree is configured, into the build folder that all the presets share, and
# kept there until `make clean`. The target is lib::curl.

set(ORBISK_THIRD_PARTY_DIR ${PROJECT_SOURCE_DIR}/build/third-party CACHE PATH "Where libraries built from source are kept")

# The folder that it is built in is mapped away, so that every folder builds the same library.
set(curl_c_flags "-O2 -ffunction-sections -fdata-sections -ffile-prefix-map=${ORBISK_THIRD_PARTY_DIR}/=")
set(curl_options
    -DCMAKE_BUILD_TYPE=Release
    "-DCMAKE_C_FLAGS=${curl_c_flags}"
    -DCMAKE_POSITION_INDEPENDENT_CODE=ON
    -DCMAKE_INSTALL_LIBDIR=lib
    -DBUILD_SHARED_LIBS=OFF
    -DBUILD_CURL_EXE=OFF
    -DBUILD_TESTING=OFF
    -DENABLE_MANUAL=OFF
    -DPICKY_COMPILER=OFF
    -DHTTP_ONLY=ON
    -DCURL_USE_OPENSSL=ON
    -DCURL_DISABLE_OPENSSL_AUTO_LOAD_CONFIG=ON  # The host's OpenSSL configuration is another build's.
    -DCURL_CA_BUNDLE=none                      # The session brings its own trust store.
    -DCURL_CA_PATH=none
    -DENABLE_ARES=ON
    -DENABLE_THREADED_RESOLVER=OFF
    -DCURL_ZLIB=ON
    -DCURL_BROTLI=OFF
    -DCURL_ZSTD=OFF
    -DUSE_NGHTTP2=OFF
    -DUSE_LIBIDN2=OFF
    -DCURL_USE_LIBPSL=OFF
    -DCURL_USE_LIBSSH2=OFF
    -DCURL_USE_GSSAPI=OFF
    -DUSE_LIBRTMP=OFF
    -DENABLE_UNIX_SOCKETS=OFF
    -DCURL_DISABLE_LDAP=ON
    -DCURL_DISABLE_LDAPS=ON
    -DCURL_DISABLE_NETRC=ON  # Which would look up the home directory in the user database.
    -DCURL_DISABLE_COOKIES=ON
    -DCURL_DISABLE_ALTSVC=ON
    -DCURL_DISABLE_HSTS=ON
    -DCURL_DISABLE_DOH=ON
    -DCURL_DISABLE_MIME=ON
    -DCURL_DISABLE_CRYPTO_AUTH=ON  # Proxies are given a user and a password in the clear, as Basic authentication.
    -DCURL_DISABLE_NTLM=ON
    -DCURL_DISABLE_PROGRESS_METER=ON
    -DCURL_DISABLE_GETOPTIONS=ON)

# Runs one step of the build, which must succeed.
function(curl_step description)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(failed)
    message(FATAL_ERROR "libcurl: ${description} failed:\n${output}")
  endif()
endfunction()

function(build_curl)
  file(MAKE_DIRECTORY ${ORBISK_THIRD_PARTY_DIR})
  file(LOCK ${ORBISK_THIRD_PARTY_DIR}/curl.lock GUARD FUNCTION TIMEOUT 1800)
  execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/debian-source curl ${ORBISK_THIRD_PARTY_DIR}/sources
                  RESULT_VARIABLE failed OUTPUT_VARIABLE source ERROR_VARIABLE output OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(failed)
    message(FATAL_ERROR "libcurl: its source could not be had:\n${output}")
  endif()
  # The options are part of the name, so that changing them builds anew; the folder is not, as it is mapped away.
  cmake_path(GET source FILENAME version)
  string(REPLACE "${ORBISK_THIRD_PARTY_DIR}/" "" options "${curl_options}")
  string(SHA1 options_digest "${options}")
  string(SUBSTRING ${options_digest} 0 12 options_digest)
  set(prefix ${ORBISK_THIRD_PARTY_DIR}/${version}-${options_digest})
  if(NOT EXISTS ${prefix}/lib/libcurl.a)
    message(STATUS "Building libcurl from ${source}")
    set(launcher)
    if(CCACHE)
      set(launcher -DCMAKE_C_COMPILER_LAUNCHER=${CCACHE})
    endif()
    file(REMOVE_RECURSE ${prefix}.build)
    curl_step("configuring" ${CMAKE_COMMAND} -S ${source} -B ${prefix}.build -G Ninja ${curl_options} ${launcher}
              -DCMAKE_INSTALL_PREFIX=${prefix}.install)
    curl_step("building" ${CMAKE_COMMAND} --build ${prefix}.build --parallel)
    curl_step("installing" ${CMAKE_COMMAND} --install ${prefix}.build)
    file(REMOVE_RECURSE ${prefix}.build)
    file(RENAME ${prefix}.install ${prefix})  # Only a whole build goes by the name.
  endif()
  set(CURL_PREFIX ${prefix} PARENT_SCOPE)
endfunction()

build_curl()
add_library(lib::curl INTERFACE IMPORTED)
target_include_directories(lib::curl SYSTEM INTERFACE ${CURL_PREFIX}/include)
# What it needs comes after it on the command line, as a static link needs.
target_link_libraries(lib::curl INTERFACE ${CURL_PREFIX}/lib/libcurl.a -l:libcares.a -lz -lssl -lcrypto)
