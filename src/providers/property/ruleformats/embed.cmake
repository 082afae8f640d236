# Writes OUTPUT, the source that defines EmbeddedCatalogue() to hold the texts of FILES.

file(WRITE ${OUTPUT} [[
#include "providers/property/ruleformats/catalogue_file.h"

using namespace std::string_view_literals;

std::span<const orbisk::ruleformats::CatalogueFile> orbisk::ruleformats::EmbeddedCatalogue() {
  static constexpr CatalogueFile kFiles[] = {
]])

foreach(path IN LISTS FILES)
  cmake_path(GET path FILENAME name)
  file(READ ${path} text)
  string(MD5 digest "${text}")
  string(SUBSTRING ${digest} 0 16 fence)  # A text does not hold its own digest, so it cannot end the literal.
  file(APPEND ${OUTPUT} "      {R\"${fence}(${name})${fence}\"sv, R\"${fence}(${text})${fence}\"sv},\n")
endforeach()

file(APPEND ${OUTPUT} "  };\n  return kFiles;\n}\n")
