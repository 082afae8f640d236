/*
 * Fills a typed value from JSON text, moving a reader forward through the text while Read descends
 * the type's description. Read picks a branch by kind; lists, maps and records hand what they hold
 * to ReadAt, which comes back to Read one path step deeper. The first value that does not fit ends
 * the reading, and a misfit names the path to it. Decode checks the syntax before it touches the
 * caller's value, while DecodeFresh and DecodeStrictly read first and check the syntax only after
 * a failure.
 */
#include <algorithm>
#include <vector>

#include "base/json_number.h"
#include "base/json_reader.h"
#include "base/record_layout.h"
#include "base/text.h"

namespace orbisk::record {
namespace {

using internal::As;

// The kind of JSON that fills a type which does not take every kind.
Json::Kind WantedBy(Kind kind) {
  switch (kind) {
    case Kind::kBool:
      return Json::Kind::kBool;
    case Kind::kInteger:
    case Kind::kFloat:
    case Kind::kDouble:
      return Json::Kind::kNumber;
    case Kind::kString:
    case Kind::kTime:
      return Json::Kind::kString;
    case Kind::kList:
      return Json::Kind::kArray;
    default:
      return Json::Kind::kObject;
  }
}

std::string_view NameOf(Json::Kind kind) {
  // Indexed by the enumerator's value, so the order here has to be that of Json::Kind.
  constexpr std::string_view kNames[] = {"null", "a boolean", "a number", "a string", "an array", "an object"};
  return kNames[static_cast<int>(kind)];
}

// Exactly, or else ignoring case.
const Layout::Member* FindMember(const Layout& layout, std::string_view key) {
  // The exact match goes first: with both `id` and `ID` in one record, the scan below alone would
  // give either key to whichever member comes first.
  if (const auto* member = layout.WithKey(key)) return member;
  for (const auto& member : layout.members) {
    if (EqualFold(member.field->key, key)) return &member;
  }
  return nullptr;
}

// Reads a text and stops at the first value that does not fit. What it makes of a text that is not JSON means nothing.
class Decoder {
 public:
  explicit Decoder(std::string_view text, bool strict = false) : reader_(text), strict_(strict) {}

  Status Read(const Type& type, void* into) {
    // The order of these tests matters. A hook, a Json and a RawJson come before the test for
    // null, since they take null as a value. Null comes before the optional, so that it never
    // makes one present. A hook's error is passed on as it is, without the path.
    if (type.decode) return type.decode(into, reader_.ReadValue());
    if (type.kind == Kind::kJson) return Store<Json>(reader_.ReadValue(), into);
    if (type.kind == Kind::kRawJson) return Store<RawJson>(RawJson{std::string(reader_.Skip())}, into);
    const Json::Kind found = reader_.Peek();
    if (found == Json::Kind::kNull) return ReadNull(type, into);
    // An optional adds no step to the path, since its value stands in the same place in the JSON.
    if (type.kind == Kind::kOptional) return Read(type.element(), type.add(into, {}));
    if (type.kind == Kind::kVariant || type.kind == Kind::kOpaque) return Misfit("this value cannot be read from JSON");
    if (found != WantedBy(type.kind)) return WrongKind(WantedBy(type.kind), found);
    if (type.kind == Kind::kList) return ReadList(type, into);
    if (type.kind == Kind::kMap) return ReadMap(type, into);
    if (type.kind == Kind::kRecord) return ReadRecord(type.layout(), into);
    return ReadScalar(type, into);
  }

  Status Finish() { return reader_.Finish(); }

 private:
  // A key, or else an index.
  using Step = std::variant<std::string_view, size_t>;

  Status ReadNull(const Type& type, void* into) {
    // Peek consumed nothing, so the null is skipped even where the type has no clear; otherwise
    // the next read would begin at it.
    reader_.Skip();
    if (type.clear) type.clear(into);
    return {};
  }

  Status ReadScalar(const Type& type, void* into) {
    switch (type.kind) {
      case Kind::kBool:
        return Store<bool>(reader_.ReadBool(), into);
      case Kind::kInteger:
        return ReadInteger(type, into);
      case Kind::kFloat:
        return StoreFloat(json_number::ToFloat(reader_.ReadNumber()), into);
      case Kind::kDouble:
        return StoreFloat(json_number::ToDouble(reader_.ReadNumber()), into);
      case Kind::kTime:
        return ReadTime(into);
      default:
        As<std::string>(into).assign(reader_.ReadString());
        return {};
    }
  }

  Status ReadInteger(const Type& type, void* into) {
    const std::string_view text = reader_.ReadNumber();
    const auto number = json_number::ToInt(text);
    // The number has to pass twice: ToInt must yield one, and store must accept it for the
    // member's own type. 300 gets past the first and is refused by an 8-bit field.
    if (number && type.store(into, *number)) return {};
    return Misfit(fmt::format("expected an integer in the field's range, found {:.24}", text));
  }

  // The first instant of year 1 is how a time never set travels.
  Status ReadTime(void* into) {
    static const Time kUnset = std::chrono::sys_days(std::chrono::year(1) / 1 / 1);
    const auto time = ParseTime(kRFC3339, reader_.ReadString());
    if (!time.ok()) return Misfit("expected an RFC 3339 time");
    // Without the way back to Time(), a time never set would no longer equal Time() after a round
    // trip.
    return Store<Time>(*time == kUnset ? Time() : *time, into);
  }

  Status ReadList(const Type& type, void* into) {
    // Emptied first, so that the list is replaced, not extended. An element is added before it is
    // read, so one that does not fit stays in the list as far as it was read. Its address serves
    // only until the next add, which may move the elements.
    type.clear(into);
    size_t index = 0;
    for (bool more = reader_.FirstElement(); more; more = reader_.NextElement()) {
      TRY(ReadAt(index++, type.element(), type.add(into, {})));
    }
    return {};
  }

  Status ReadMap(const Type& type, void* into) {
    for (auto key = reader_.FirstKey(); key; key = reader_.NextKey()) {
      // path_ holds a view of the key while the value is read and the reader moves on, so the key
      // needs a copy that lives as long as its step.
      const std::string kept(*key);
      const size_t before = type.size(into);
      void* const place = type.add(into, kept);
      // A new key makes the map grow by one; an unchanged size means that the key was there
      // already.
      if (strict_ && type.size(into) == before) return Misfit(fmt::format("the key {:.64} is repeated", Quote(kept)));
      TRY(ReadAt(kept, type.element(), place));
    }
    return {};
  }

  Status ReadRecord(const Layout& layout, void* into) {
    std::vector<const Layout::Member*> read;  // In a strict reading.
    for (auto key = reader_.FirstKey(); key; key = reader_.NextKey()) {
      const auto* member = FindMember(layout, *key);
      // FindMember may have matched ignoring case. A strict reading refuses that too: `Name` is
      // unknown where the table says `name`.
      if (strict_ && (member == nullptr || member->field->key != *key)) {
        return Misfit(fmt::format("the key {:.64} is unknown", Quote(*key)));
      }
      // Without strict_, a repeated key is read into the same member again, so {"port": 1, "port":
      // 2} leaves 2.
      if (strict_ && std::ranges::find(read, member) != read.end()) {
        return Misfit(fmt::format("the key {:.64} is repeated", Quote(*key)));
      }
      if (member == nullptr) {
        reader_.Skip();
        continue;
      }
      if (strict_) read.push_back(member);
      // The step is the key as the table spells it, and so is the name in an error, however the
      // text wrote it. The offset counts from the start of this record, for a member of an
      // embedded one as well.
      TRY(ReadAt(member->field->key, *member->field->type, static_cast<char*>(into) + member->offset));
    }
    return {};
  }

  Status ReadAt(Step step, const Type& type, void* into) {
    path_.push_back(step);
    // Misfit builds its message inside this call, while the step is still on the path. The pop
    // then leaves the path right for the next sibling.
    Status status = Read(type, into);
    path_.pop_back();
    return status;
  }

  template <class T>
  static Status Store(T value, void* into) {
    As<T>(into) = std::move(value);
    return {};
  }

  template <class T>
  Status StoreFloat(std::optional<T> number, void* into) const {
    // The limit is that of T: 1e39 is beyond a float, which ends near 3.4e38, but fits a double.
    return number ? Store<T>(*number, into) : Misfit("the number is too large");
  }

  Status WrongKind(Json::Kind wanted, Json::Kind found) const {
    return Misfit(fmt::format("expected {}, found {}", NameOf(wanted), NameOf(found)));
  }

  Status Misfit(std::string_view why) const {
    if (path_.empty()) return Errorf("cannot decode JSON: {}", why);
    std::string path;
    for (const Step& step : path_) {
      const auto* key = std::get_if<std::string_view>(&step);
      // The steps servers, 2 and port give ".servers[2].port", which loses its leading dot below.
      // A key is cut at 64 characters, so that a long one from the text cannot swell the message.
      path += key ? fmt::format(".{:.64}", *key) : fmt::format("[{}]", std::get<size_t>(step));
    }
    return Errorf("cannot decode JSON field {}: {}", TrimPrefix(path, "."), why);
  }

  JsonReader reader_;
  bool strict_;
  // From the outermost value to the one being read. The views are not owned, so their text must
  // outlive the read beneath them.
  std::vector<Step> path_;
};

// Nothing is kept of a failure, so a sound text needs no pass of its own for the syntax. A fault in it is told before
// any misfit, as when the text is checked first.
Status DecodeOnce(std::string_view text, const Type& type, void* into, bool strict) {
  Decoder decoder(text, strict);
  Status read = decoder.Read(type, into);
  if (read.ok()) read = decoder.Finish();
  if (read.ok()) return read;
  // In {"port": "x" a numeric port stops the reading before the missing brace is met; this check
  // then reports the brace, not the port.
  TRY(CheckJson(text));
  return read;
}

}  // namespace

Status Decode(std::string_view text, const Type& type, void* into) {
  // The caller's value may hold data already, so the syntax is settled before anything is written.
  // That is why Finish is not needed here.
  TRY(CheckJson(text));
  return Decoder(text).Read(type, into);
}

Status DecodeFresh(std::string_view text, const Type& type, void* into) {
  return DecodeOnce(text, type, into, /*strict=*/false);
}

Status DecodeStrictly(std::string_view text, const Type& type, void* into) {
  return DecodeOnce(text, type, into, /*strict=*/true);
}

Status DecodeFields(const Json& json, const Type& type, void* into) {
  // Only this copy loses the hook; those of nested types still run. Otherwise a DecodeJson that
  // calls FieldsFromJson would be called again by Read, without end.
  Type without_hook = type;
  without_hook.decode = nullptr;
  return Decode(json.Dump({.escape_html = false}), without_hook, into);
}

}  // namespace orbisk::record
