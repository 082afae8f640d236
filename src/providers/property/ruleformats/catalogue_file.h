// A catalogue file as it is written. docs/guides/rule-catalogue.md describes each member.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/record.h"

namespace orbisk::ruleformats {

// Both members are views, so the owner of the characters must outlive every use, including the
// secrecy map that keeps the name.
struct CatalogueFile {
  std::string_view name;
  std::string_view text;
};

// The files that the build put into this executable.
std::span<const CatalogueFile> EmbeddedCatalogue();

// Declared ahead because an option holds a map of further options.
struct OptionRow;

// By published name, like all the maps here.
using OptionRows = std::map<std::string, OptionRow>;

struct OptionRow {
  // One of boolean, integer, number, string, strings, object and objects.
  std::string Kind;
  std::string Description;
  // Puts a fixed text in place of the description, so giving both is an error.
  bool ExportOnly = false;
  bool Secret = false;

  // The name of an entry in CatalogueRows::Shapes. An object has either this or Options, and other
  // kinds have neither.
  std::string Shape;
  OptionRows Options;

  // From here to Pattern, an option may use one check at most; Minimum and Maximum form one check
  // and go together.
  std::optional<std::vector<Json>> Enum;
  std::optional<int64_t> Minimum;
  std::optional<int64_t> Maximum;
  // The exact length of a text, not an upper bound.
  std::optional<int64_t> Length;
  std::string Pattern;
  std::string OrPattern;
  bool OrEmpty = false;

  FIELDS(FIELD(Kind, "kind"), FIELD(Description, "description"), FIELD(ExportOnly, "exportOnly"),
         FIELD(Secret, "secret"), FIELD(Shape, "shape"), FIELD(Options, "options"), FIELD(Enum, "enum"),
         FIELD(Minimum, "minimum"), FIELD(Maximum, "maximum"), FIELD(Length, "length"), FIELD(Pattern, "pattern"),
         FIELD(OrPattern, "orPattern"), FIELD(OrEmpty, "orEmpty"));
};

// A behaviour or a criterion.
struct EntryRow {
  std::string Description;
  bool Beta = false;
  bool Deprecated = false;
  bool Internal = false;
  std::optional<bool> Includes;
  OptionRows Options;

  FIELDS(FIELD(Description, "description"), FIELD(Beta, "beta"), FIELD(Deprecated, "deprecated"),
         FIELD(Internal, "internal"), FIELD(Includes, "includes"), FIELD(Options, "options"));
};

using EntryRows = std::map<std::string, EntryRow>;

struct CatalogueRows {
  // Each of these formats shares the one catalogue derived from the file.
  std::vector<std::string> Formats;
  std::map<std::string, OptionRows> Shapes;
  EntryRows Behaviors;
  EntryRows Criteria;

  FIELDS(FIELD(Formats, "formats"), FIELD(Shapes, "shapes"), FIELD(Behaviors, "behaviors"),
         FIELD(Criteria, "criteria"));
};

}  // namespace orbisk::ruleformats
