/*
 * Reads and writes whole files as bytes, and ties a uniquely named folder to the life of an
 * object.
 */
#include "tests/support/files.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace orbisk::test {

std::string ReadText(const std::filesystem::path& file) {
  std::ostringstream text;
  text << std::ifstream(file, std::ios::binary).rdbuf();
  return std::move(text).str();
}

void WriteText(const std::filesystem::path& file, std::string_view text) {
  // Made absolute first, because a bare name such as "a.txt" has an empty parent path.
  std::filesystem::create_directories(std::filesystem::absolute(file).parent_path());
  std::ofstream out(file, std::ios::binary);
  // Flushed before the check, because an error in the stream's destructor would go unseen.
  if (!(out << text << std::flush)) throw std::runtime_error("cannot write " + file.string());
}

TemporaryFolder::TemporaryFolder() {
  std::string name = std::filesystem::temp_directory_path() / "orbisk-XXXXXX";
  if (!mkdtemp(name.data())) throw std::system_error(errno, std::generic_category(), name);
  path_ = name;
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  // The overload with an error code does not throw for a failed removal, and an exception that
  // left a destructor would end the program.
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace orbisk::test
