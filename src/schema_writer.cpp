// Writes the source that puts the schema call's answer into the provider, so that no launch has to build every type
// to make it, and beside the provider the descriptions that the answer cannot carry, for the docs step. The build runs
// it with the same products and libraries as the provider.
#include <fmt/format.h>

#include <fstream>
#include <type_traits>
#include <variant>

#include "base/digest.h"
#include "base/json.h"
#include "base/record_type.h"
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

const tf::BlockSchema* ObjectOf(const tf::Type& type) {
  return type.element ? ObjectOf(*type.element) : type.object.get();
}

// What a page says of a member beyond its description. A data source is read afresh each time, and has nothing to
// replace; a member's own note tells the whole of what a change of it does, as where a suppressor keeps a change from
// replacing anything. What a value's checks take is said as the sentence that the page shows: a resource's apply
// checks the values that it sends, a data source's read, which the plan makes, its arguments.
void AddPage(const tf::MemberPage& page, bool of_resource, bool checked, Json::Object& note) {
  if (page.replaces && of_resource && page.note.empty()) note.emplace_back("replaces", true);
  if (page.accepted) {
    Json::Array values(page.accepted->values.begin(), page.accepted->values.end());
    note.emplace_back("values", Json::Object{{"accepted", std::move(values)},
                                             {"any_case", page.accepted->ignore_case},
                                             {"of_elements", page.accepted_of_elements}});
  }
  if (!page.note.empty()) note.emplace_back("note", page.note);
  if (!page.asked || !checked) return;
  const tf::MemberPage::Asked asked = page.asked();
  if (asked.unsaid) note.emplace_back("unsaid", true);
  if (asked.taken.empty()) return;
  // A data source's read writes nothing: where a read comes first, its sentence names what that read reads.
  const auto after_a_read = of_resource ? record::Before::kAnyWrite : record::Before::kAfterARead;
  const auto before = asked.after_a_read ? after_a_read : record::Before::kAnyRequest;
  const std::string_view doer = !of_resource ? "read" : asked.by_create ? "create" : "apply";
  note.emplace_back("asked", record::TakesOnly(doer, asked.taken, before, asked.read_first));
}

// The schema call gives the members of a block their descriptions, and those of an object type only their names and
// types; it gives no member what a page says beside its description. Each member here is {"description": ...,
// "replaces": ..., "values": ..., "note": ..., "asked": "Before any request, ...", "unsaid": true, "members": {...}},
// and only what leads to one of them is here. Within a block whose records the request carries unchecked, nothing is
// asked.
Json::Object Uncarried(const tf::BlockSchema& block, bool in_object, bool of_resource, bool checked = true) {
  Json::Object notes;
  for (const tf::MemberSchema& member : block.members) {
    Json::Object note;
    if (in_object && !member.description.empty()) note.emplace_back("description", member.description);
    if (member.page) AddPage(*member.page, of_resource, checked, note);
    if (const tf::BlockSchema* inner = ObjectOf(member.type)) {
      const bool inside = checked && !(member.page && member.page->unchecked_inside);
      Json::Object members = Uncarried(*inner, in_object || !member.is_block, of_resource, inside);
      if (!members.empty()) note.emplace_back("members", std::move(members));
    }
    if (!note.empty()) notes.emplace_back(member.name, std::move(note));
  }
  return notes;
}

Json::Object UncarriedOf(const tf::Schema& schema, bool of_resource) {
  return schema.block ? Uncarried(*schema.block, false, of_resource) : Json::Object();
}

template <class T>
Json::Object UncarriedOfEach(const tf::Multiplexer::Table<T>& types) {
  Json::Object notes;
  for (const auto& [name, type] : types) {
    type.Visit([&](const T& built) {
      const bool of_resource = std::is_same_v<T, tf::ResourceType>;
      if (Json::Object of_type = UncarriedOf(built.schema(), of_resource); !of_type.empty()) {
        notes.emplace_back(std::string(name), std::move(of_type));
      }
    });
  }
  return notes;
}

// In the layout of `terraform providers schema -json`.
std::string UncarriedDescriptions(const tf::Multiplexer& multiplexer) {
  const Json notes = Json::Object{{"provider", UncarriedOf(multiplexer.provider_schema(), false)},
                                  {"resource_schemas", UncarriedOfEach(multiplexer.resources())},
                                  {"data_source_schemas", UncarriedOfEach(multiplexer.data_sources())}};
  return notes.Dump() + "\n";
}

Status Run(const std::string& source_path, const std::string& descriptions_path) {
  const auto multiplexer = TRY(tf::Multiplexer::Of(NewProvider(Products())));
  TRY(Write(descriptions_path, UncarriedDescriptions(*multiplexer)));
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
  if (argc != 3) {
    fmt::print(stderr, "usage: {} SOURCE DESCRIPTIONS\n", argv[0]);
    return 2;
  }
  const orbisk::Status written = orbisk::Run(argv[1], argv[2]);
  if (written.ok()) return 0;
  fmt::print(stderr, "{}\n", written.error());
  return 1;
}
