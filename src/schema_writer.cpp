// Writes the source that puts the schema call's answer into the provider, so that no launch has to build every type
// to make it. The build runs it with the same products and libraries as the provider.
#include <fmt/format.h>

#include <fstream>
#include <variant>

#include "base/digest.h"
#include "core/front_ends.h"
#include "products.h"
#include "toolkit/server/multiplexer.h"
#include "toolkit/server/service.h"

namespace orbisk {
namespace {

Status Write(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) return Errorf("cannot write {}", path);
  return {};
}

// The bytes go in by the assembler; the digest in the text makes a compiler cache see when they change.
std::string Source(const std::string& bytes_path, std::string_view bytes) {
  return fmt::format(R"(#include "toolkit/server/published_schema.h"

asm(".section .rodata\n"
    ".balign 16\n"
    "orbisk_published_schema:\n"
    ".incbin \"{}\"\n"
    "orbisk_published_schema_end:\n"
    ".previous\n");

extern "C" const char orbisk_published_schema[];
extern "C" const char orbisk_published_schema_end[];

std::string_view orbisk::tf::PublishedSchema() {{
  [[maybe_unused]] static constexpr char kDigest[] = "{}";
  return {{orbisk_published_schema, static_cast<size_t>(orbisk_published_schema_end - orbisk_published_schema)}};
}}
)",
                     bytes_path, Hex(Sha256(bytes)));
}

Status Run(const std::string& source_path) {
  const auto multiplexer = TRY(tf::Multiplexer::Of(NewProvider(Products())));
  std::string bytes;
  for (const tf::Piece& piece : tf::SchemaAnswerOf(*multiplexer)) {
    std::visit([&](std::string_view text) { bytes += text; }, piece);
  }
  const std::string bytes_path = source_path + ".bin";
  TRY(Write(bytes_path, bytes));
  return Write(source_path, Source(bytes_path, bytes));
}

}  // namespace
}  // namespace orbisk

int main(int argc, char** argv) {
  if (argc != 2) {
    fmt::print(stderr, "usage: {} SOURCE\n", argv[0]);
    return 2;
  }
  const orbisk::Status written = orbisk::Run(argv[1]);
  if (written.ok()) return 0;
  fmt::print(stderr, "{}\n", written.error());
  return 1;
}
