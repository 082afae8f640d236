# How every file is compiled and linked.

set(CMAKE_CXX_STANDARD 23)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS ON)  # TRY is a statement expression.
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

find_program(CCACHE ccache)
if(CCACHE)
  # Relative paths let several checkouts share one cache. Without the sloppiness, ccache compiles and does not keep
  # every file that uses a precompiled header (cmake/precompiled.cmake), since it cannot see the macros in one.
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
      CCACHE_SLOPPINESS=pch_defines,time_macros ${CCACHE})
endif()

# A release names the files of the project by their paths within it, so that every folder builds the same bytes. The
# other builds keep whole paths, by which a debugger finds the sources.
add_compile_options($<$<CONFIG:Release>:-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=>)

add_compile_options(
  -Wall -Wextra -Werror
  -Wno-missing-field-initializers  # Designated initialisers may leave members out.
  -Wno-invalid-offsetof            # Field tables locate the members of plain records by offset.
  -ffunction-sections -fdata-sections)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-Wno-restrict -Wno-maybe-uninitialized)  # GCC 12 reports these inside its own library.
else()
  add_compile_options(-Wno-deprecated-declarations)  # Clang reports this inside that library's stable sort.
endif()

add_link_options(-fuse-ld=mold -Wl,--gc-sections -Wl,--as-needed)
