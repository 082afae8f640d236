#include "base/json_reader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <span>
#include <unordered_map>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/json_check.h"
#include "base/text.h"

namespace orbisk {
namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; }
bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit < 0xDC00; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit < 0xE000; }

static_assert(std::endian::native == std::endian::little, "the bytes of a word are counted from its low end");

constexpr uint64_t kEach = 0x0101010101010101;

// The high bit of the first byte of the word that is below the bound; later bytes may be marked wrongly.
constexpr uint64_t FirstBelow(uint64_t word, uint8_t bound) { return (word - kEach * bound) & ~word & kEach * 0x80; }

uint64_t WordAt(const char* bytes) {
  uint64_t word = 0;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// How many of the word's bytes come before the first control character, quote or backslash. Every string of a text
// asks it at least once, so it is never a call.
[[gnu::always_inline]] inline size_t PlainBytes(uint64_t word) {
  const uint64_t stops = FirstBelow(word, ' ') | FirstBelow(word ^ kEach * '"', 1) | FirstBelow(word ^ kEach * '\\', 1);
  return stops == 0 ? 8 : std::countr_zero(stops) / 8;
}

#if defined(__SSE2__)
__m128i SixteenAt(const char* bytes) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)); }

// One bit for each byte that is a control character, a quote or a backslash.
[[gnu::always_inline]] inline unsigned StopsOf(__m128i bytes) {
  const __m128i controls = _mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8(' ' - 1)), bytes);
  const __m128i specials =
      _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\')));
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(controls, specials)));
}

// One bit for each byte beyond ASCII.
unsigned HighOf(__m128i bytes) { return static_cast<unsigned>(_mm_movemask_epi8(bytes)); }

unsigned BytesOf(__m128i bytes, char c) {
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(c))));
}

void CopySixteen(const char* from, char* to) { _mm_storeu_si128(reinterpret_cast<__m128i*>(to), SixteenAt(from)); }

// A text that holds JSON escapes a quote every few bytes. Where each stop of a block of sixty-four bytes is a backslash
// that escapes a quote or a backslash, or what it escapes, the block's meaning is the block without the escaping
// backslashes, and the runs between them are copied whole, with no test of any stop.
constexpr uint64_t kOddBits = 0xAAAAAAAAAAAAAAAA;

// Of the backslashes, those that escape what follows: in each run of them the first, third, fifth... Adding the first
// bit of each run that begins on an even bit carries through that run, which tells its bits from the others': those
// runs escape on even bits, the others on odd bits.
constexpr uint64_t EscapingBackslashes(uint64_t backslashes) {
  const uint64_t firsts = backslashes & ~(backslashes << 1);
  const uint64_t even_runs = backslashes & ~(backslashes + (firsts & ~kOddBits));
  return backslashes & (even_runs ^ kOddBits);
}

// Whether each stop of the block of sixty-four bytes that begins there is an escaping backslash or what one escapes, a
// quote or a backslash; escaped tells whether the block's first byte is escaped by the byte before it. If so, gives the
// escaping backslashes, tells in escaped whether the last of them escapes the next block's first byte, and adds the
// high bits of the block to high. The bytes up to block + 64, that one too, are read.
[[gnu::always_inline]] inline bool ReadEscapedBlock(const char* block, unsigned& escaped, uint64_t& escaping,
                                                    uint64_t& high) {
  uint64_t backslashes = 0;
  uint64_t quotes = 0;
  // A signed comparison finds the bytes below a space and those beyond ASCII at once; the first are rare, the second
  // rarer still in such a text.
  __m128i unusual = _mm_setzero_si128();
  const auto sixteen = [&](int at) {
    const __m128i bytes = SixteenAt(block + at);
    backslashes |= uint64_t{BytesOf(bytes, '\\')} << at;
    quotes |= uint64_t{BytesOf(bytes, '"')} << at;
    unusual = _mm_or_si128(unusual, _mm_cmpgt_epi8(_mm_set1_epi8(' '), bytes));
  };
  sixteen(0);
  sixteen(16);
  sixteen(32);
  sixteen(48);
  bool wide = false;
  if (HighOf(unusual) != 0) {
    for (int i = 0; i < 64; i += 16) {
      const __m128i bytes = SixteenAt(block + i);
      if (HighOf(_mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8(' ' - 1)), bytes)) != 0) return false;
    }
    wide = true;
  }
  const uint64_t leaving_out = EscapingBackslashes(backslashes & ~uint64_t{escaped});
  const bool carries = leaving_out >> 63 != 0;
  if (((leaving_out | leaving_out << 1 | escaped) ^ (backslashes | quotes)) != 0) return false;
  if (carries && block[64] != '"' && block[64] != '\\') return false;
  escaping = leaving_out;
  escaped = carries ? 1 : 0;
  high |= wide ? 0x80 : 0;
  return true;
}

// Copies a block of thirty-two bytes to the place given without the bytes marked, none of them next to another, and
// gives where the copy ends. Each run between them is copied sixteen bytes at a time, the next run's copy overwriting
// what the last one took beyond its end; a run also begins at the middle of the block, so that none is longer than
// sixteen. The bytes up to block + 48 are read, and those up to to + 48 written.
[[gnu::always_inline]] inline char* CopyWithout(const char* block, uint64_t left_out, char* to) {
  CopySixteen(block, to);
  for (uint64_t bits = left_out & 0xFFFF; bits != 0; bits &= bits - 1) {
    const auto i = static_cast<unsigned>(std::countr_zero(bits));
    CopySixteen(block + i + 1, to + i);
    --to;
  }
  CopySixteen(block + 16, to + 16);
  for (uint64_t bits = left_out & 0xFFFF0000; bits != 0; bits &= bits - 1) {
    const auto i = static_cast<unsigned>(std::countr_zero(bits));
    CopySixteen(block + i + 1, to + i);
    --to;
  }
  return to + 32;
}
#endif

// Copies a chunk of bytes whole, and tells how many of them come before the first control character, quote or
// backslash; adds the high bits of those to high.
#if defined(__SSE2__)
constexpr size_t kChunk = 16;

[[gnu::always_inline]] inline size_t CopyChunk(const char* from, char* to, uint64_t& high) {
  const __m128i bytes = SixteenAt(from);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to), bytes);
  const unsigned stops = StopsOf(bytes);
  const size_t plain = stops == 0 ? 16 : std::countr_zero(stops);
  high |= (HighOf(bytes) & ((1U << plain) - 1)) != 0 ? 0x80 : 0;
  return plain;
}
#else
constexpr size_t kChunk = 8;

[[gnu::always_inline]] inline size_t CopyChunk(const char* from, char* to, uint64_t& high) {
  const uint64_t word = WordAt(from);
  std::memcpy(to, &word, sizeof word);
  const size_t plain = PlainBytes(word);
  high |= (plain == 8 ? word : word & ((uint64_t{1} << 8 * plain) - 1)) & kEach * 0x80;
  return plain;
}
#endif

std::string Printable(unsigned char c) {
  if (c == '\n') return "\\n";
  if (c == '\t') return "\\t";
  if (c == '\'') return "\\'";
  return c >= ' ' && c <= '~' ? std::string(1, static_cast<char>(c)) : fmt::format("\\x{:02x}", c);
}

// Finds the member of a key while an object's members are gathered, at the end of a list of all that are being
// gathered. Small objects, which most are, need no index.
class MemberIndex {
 public:
  explicit MemberIndex(std::vector<Json::Member>& gathered) : gathered_(gathered), first_(gathered.size()) {}

  // Where the key's value goes, among the object's members.
  size_t Place(std::string_view key) {
    const size_t position = Find(key);
    if (position == size()) gathered_.emplace_back(key, Json());
    return position;
  }

  Json& operator[](size_t position) { return gathered_[first_ + position].second; }

  // Takes the members out of the list, at their own size.
  Json::Object Take() {
    const auto first = gathered_.begin() + static_cast<ptrdiff_t>(first_);
    Json::Object members(std::make_move_iterator(first), std::make_move_iterator(gathered_.end()));
    gathered_.erase(first, gathered_.end());
    return members;
  }

 private:
  static constexpr size_t kMostSearched = 16;

  size_t size() const { return gathered_.size() - first_; }

  size_t Find(std::string_view key) {
    const auto members = std::span(gathered_).subspan(first_);
    // While the keys come in increasing order, as most writers sort them, each is new.
    if (in_order_ && (members.empty() || members.back().first < key)) return members.size();
    in_order_ = false;
    if (members.size() <= kMostSearched) return std::ranges::find(members, key, &Json::Member::first) - members.begin();
    for (size_t i = positions_.size(); i < members.size(); ++i) positions_.emplace(members[i].first, i);
    return positions_.emplace(key, members.size()).first->second;
  }

  std::vector<Json::Member>& gathered_;
  const size_t first_;
  bool in_order_ = true;
  std::unordered_map<std::string, size_t> positions_;
};

}  // namespace

Status CheckJson(std::string_view text) {
  if (IsWellFormedJson(text)) return {};
  JsonReader reader(text);
  reader.Skip();
  return reader.Finish();
}

Json::Kind JsonReader::Peek() {
  // The kind of value that each byte begins; null too for one that begins none.
  static constexpr auto kKinds = [] {
    std::array<Json::Kind, 256> kinds{};
    kinds['"'] = Json::Kind::kString;
    kinds['{'] = Json::Kind::kObject;
    kinds['['] = Json::Kind::kArray;
    kinds['t'] = kinds['f'] = Json::Kind::kBool;
    for (const char c : std::string_view("-0123456789")) kinds[c] = Json::Kind::kNumber;
    return kinds;
  }();
  SkipSpace();
  const char c = Current();
  const Json::Kind kind = kKinds[static_cast<unsigned char>(c)];
  if (kind == Json::Kind::kNull && c != 'n') Unexpected("looking for beginning of value");
  return kind;
}

Json JsonReader::ReadValue() {
  switch (Peek()) {
    case Json::Kind::kBool:
      return ReadBool();
    case Json::Kind::kNumber:
      return Json(Json::Number{std::string(ReadNumber())});
    case Json::Kind::kString:
      return ReadOwnString();
    case Json::Kind::kArray:
      return ReadArray();
    case Json::Kind::kObject:
      return ReadObject();
    case Json::Kind::kNull:
      ReadNull();
  }
  return {};
}

std::string_view JsonReader::Skip() {
  const Json::Kind kind = Peek();
  const size_t start = at_;
  switch (kind) {
    case Json::Kind::kNull:
      ReadNull();
      break;
    case Json::Kind::kBool:
      ReadBool();
      break;
    case Json::Kind::kNumber:
      ReadNumber();
      break;
    case Json::Kind::kString:
      ReadString();
      break;
    case Json::Kind::kArray:
      for (bool more = FirstElement(); more; more = NextElement()) Skip();
      break;
    case Json::Kind::kObject:
      for (auto key = FirstKey(); key; key = NextKey()) Skip();
  }
  return text_.substr(start, at_ - start);
}

std::string_view JsonReader::SkipChecked(std::string_view value, int depth) {
  SkipSpace();
  const bool here = value.data() == text_.data() + at_ && value.size() <= text_.size() - at_;
  const bool container = value.size() >= 2 && ((value.front() == '[' && value.back() == ']') ||
                                               (value.front() == '{' && value.back() == '}'));
  if (!status_.ok() || !here || !container || depth < 1 || depth > Json::kMaxDepth - depth_) return Skip();
  at_ += value.size();
  return value;
}

void JsonReader::ReadNull() { ReadWord("null"); }

bool JsonReader::ReadBool() {
  const bool flag = Current() == 't';
  ReadWord(flag ? "true" : "false");
  return flag;
}

void JsonReader::ReadWord(std::string_view word) {
  for (const char c : word) {
    if (!Take(c)) return Unexpected(fmt::format("in literal {} (expecting '{}')", word, c));
  }
}

std::string_view JsonReader::ReadNumber() {
  const size_t start = at_;
  Take('-');
  if (!Take('0')) ReadDigits("in numeric literal");
  if (Take('.')) ReadDigits("after decimal point in numeric literal");
  if (Take('e') || Take('E')) {
    if (!Take('+')) Take('-');
    ReadDigits("in exponent of numeric literal");
  }
  return status_.ok() ? text_.substr(start, at_ - start) : "0";
}

void JsonReader::ReadDigits(std::string_view where) {
  if (!IsDigit(Current())) Unexpected(where);
  while (IsDigit(Current())) ++at_;
}

// Tells whether they were all ASCII. Most strings are short, and end within the first sixteen bytes, or the first
// eight where the processor has no instructions for sixteen; they cost no call.
[[gnu::always_inline]] inline bool JsonReader::SkipPlainCharacters() {
  const char* const next = text_.data() + at_;
#if defined(__SSE2__)
  if (text_.size() - at_ >= 16) {
    const __m128i bytes = SixteenAt(next);
    if (const unsigned stops = StopsOf(bytes); stops != 0) {
      const int plain = std::countr_zero(stops);
      at_ += plain;
      return (HighOf(bytes) & ((1U << plain) - 1)) == 0;
    }
  }
#else
  if (text_.size() - at_ >= 8) {
    const uint64_t word = WordAt(next);
    const size_t plain = PlainBytes(word);
    if (plain < 8) {
      at_ += plain;
      return (word & ((uint64_t{1} << 8 * plain) - 1) & kEach * 0x80) == 0;
    }
  }
#endif
  return SkipLongPlainCharacters();
}

// The same for any string: sixteen bytes at a time where the processor has the instructions for it, and a word at a
// time elsewhere.
bool JsonReader::SkipLongPlainCharacters() {
  uint64_t seen = 0;
  const char* next = text_.data() + at_;
  const char* const end = text_.end();
#if defined(__SSE2__)
  unsigned wide = 0;  // The high bits of the bytes passed over.
  for (; end - next >= 16; next += 16) {
    const __m128i bytes = SixteenAt(next);
    if (const unsigned stops = StopsOf(bytes); stops != 0) {
      const int plain = std::countr_zero(stops);
      at_ = next + plain - text_.data();
      return (wide | (HighOf(bytes) & ((1U << plain) - 1))) == 0;
    }
    wide |= HighOf(bytes);
  }
  if (wide != 0) seen = kEach * 0x80;
#endif
  for (; end - next >= 8; next += 8) {
    const uint64_t word = WordAt(next);
    const size_t plain = PlainBytes(word);
    seen |= plain == 8 ? word : word & ((uint64_t{1} << 8 * plain) - 1);
    if (plain < 8) {
      at_ = next + plain - text_.data();
      return (seen & kEach * 0x80) == 0;
    }
  }
  for (; next != end; ++next) {
    const auto c = static_cast<unsigned char>(*next);
    if (c == '"' || c == '\\' || c < ' ') break;
    seen |= c;
  }
  at_ = next - text_.data();
  return (seen & kEach * 0x80) == 0;
}

// Most strings are ASCII and hold no escape; they cost no call, not even to the reader of a key.
[[gnu::always_inline]] inline std::string_view JsonReader::TakeString() {
  const size_t start = ++at_;
  const bool ascii = SkipPlainCharacters();
  if (ascii && Take('"')) return text_.substr(start, at_ - 1 - start);
  return ReadUncommonString(start, ascii);
}

// The room is handed over unless it is more than twice the string, as after a long string, which the reader keeps.
std::string JsonReader::ReadOwnString() {
  const std::string_view read = TakeString();
  const bool held = !read.empty() && read.data() == unescaped_.data();
  if (held && unescaped_.capacity() / 2 <= unescaped_.size()) return std::exchange(unescaped_, {});
  return std::string(read);
}

// One that holds an escape or a character beyond ASCII, or that does not end well.
std::string_view JsonReader::ReadUncommonString(size_t start, bool ascii) {
  std::string_view content = text_.substr(start, at_ - start);
  if (Current() == '\\') {
    ascii &= ReadEscapedRest(content);
    content = unescaped_;
  }
  if (!Take('"')) Unexpected("in string literal");
  if (ascii || IsValidUtf8(content)) return content;
  return unescaped_ = ToValidUtf8(content);
}

// From the first backslash of a string that begins with the plain run given, into unescaped_. A quote or a backslash,
// which are most of what a text that holds JSON escapes, stand for themselves; the plain run after each is copied a
// chunk at a time, each chunk whole, into room kept ahead of what is written. Tells whether the runs were all ASCII.
bool JsonReader::ReadEscapedRest(std::string_view plain) {
  unescaped_ = plain;
  // What is written, and the room for it: until the end, the string's own size is that of the room.
  size_t size = unescaped_.size();
  size_t room = size;
  char* out = unescaped_.data();
  uint64_t high = 0;
  const char* const end = text_.end();
  const char* next = text_.data() + at_;
  // Room for that many more bytes, for what is read from the place given.
  const auto make_room = [&](size_t more, const char* from) {
    if (size + more <= room) return;
    out = Widen(size, more, from);
    room = unescaped_.size();
  };
  while (next != end && *next == '\\') {
#if defined(__SSE2__)
    // Far from the end, a run of escaped quotes and backslashes and the plain text between them goes a block of
    // thirty-two bytes at a time: two blocks that hold nothing else at once, any other block each stop in it in turn,
    // the plain text from each stop to the next copied whole.
    if (end - next >= 64 && (next[1] == '"' || next[1] == '\\')) {
      const auto copy = [&](const char* from) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + size), SixteenAt(from));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + size + 16), SixteenAt(from + 16));
      };
      const char* block = next;
      const char* from = next;  // What is still to be copied.
      unsigned skip = 0;        // The stops of the block before this one are escaped characters.
      bool stopped = false;
      while (end - block >= 64) {
        make_room(64, from);
        // Two blocks at once, as far from the end as the second needs; each takes its room as it would alone.
        if (uint64_t escaping = 0; end - block >= 96 && ReadEscapedBlock(block, skip, escaping, high)) {
          size = CopyWithout(block, escaping, out + size) - out;
          make_room(64, block + 32);
          size = CopyWithout(block + 32, escaping >> 32, out + size) - out;
          from = block += 64;
          continue;
        }
        const __m128i low = SixteenAt(block);
        const __m128i upper = SixteenAt(block + 16);
        uint64_t stops = (StopsOf(low) | StopsOf(upper) << 16) & (~uint64_t{0} << skip);
        const uint64_t wide = HighOf(low) | HighOf(upper) << 16;
        while (stops != 0) {
          const int i = std::countr_zero(stops);
          const char* const stop = block + i;
          copy(from);
          size += stop - from;
          if (*stop != '\\' || (stop[1] != '"' && stop[1] != '\\')) {
            high |= (wide & ((uint64_t{1} << i) - 1)) != 0 ? 0x80 : 0;
            from = stop;
            stopped = true;
            break;
          }
          from = stop + 1;
          stops &= ~uint64_t{0} << (i + 2);
        }
        if (stopped) break;
        copy(from);
        size += block + 32 - from;
        high |= wide != 0 ? 0x80 : 0;
        skip = from == block + 32 ? 1 : 0;
        from = block += 32;
      }
      if (skip != 0 && !stopped) {
        // The escaped character that begins the block.
        out[size++] = *from++;
      }
      next = from;
    } else
#endif
        if (end - next >= 2 && (next[1] == '"' || next[1] == '\\')) {
      make_room(1, next);
      out[size++] = next[1];
      next += 2;
    } else {
      at_ = next + 1 - text_.data();
      unescaped_.resize(size);
      MakeRoom(4);
      ReadEscape();
      room = size = unescaped_.size();
      out = unescaped_.data();
      next = text_.data() + at_;
    }
    for (;;) {
      if (end - next < static_cast<ptrdiff_t>(kChunk)) {
        for (; next != end; ++next) {
          const auto c = static_cast<unsigned char>(*next);
          if (c == '"' || c == '\\' || c < ' ') break;
          make_room(1, next);
          out[size++] = static_cast<char>(c);
          high |= c;
        }
        break;
      }
      make_room(kChunk, next);
      const size_t copied = CopyChunk(next, out + size, high);
      size += copied;
      next += copied;
      if (copied < kChunk) break;
    }
  }
  at_ = next - text_.data();
  unescaped_.resize(size);
  return (high & kEach * 0x80) == 0;
}

// Room for that many more bytes after the size written, in a string whose size is that of its room.
char* JsonReader::Widen(size_t size, size_t more, const char* next) {
  at_ = next - text_.data();
  unescaped_.resize(size);
  MakeRoom(more);
  unescaped_.resize_and_overwrite(unescaped_.capacity(), [](char*, size_t room) { return room; });
  return unescaped_.data();
}

// By doubling while the string is short, and once it is long, for all that the rest of the text could add to it, as no
// escape is shorter than what it stands for. Each doubling would leave behind the room before it, which the heap keeps.
void JsonReader::Grow(size_t more) {
  constexpr size_t kLong = 64 << 10;
  const size_t needed = unescaped_.size() + more;
  unescaped_.reserve(needed < kLong ? 2 * needed : needed + (text_.size() - at_));
}

void JsonReader::ReadEscape() {
  constexpr std::string_view kLetters = "\"\\/bfnrt";
  constexpr std::string_view kMeanings = "\"\\/\b\f\n\r\t";
  if (Take('u')) return AppendUtf8(ReadEscapedCodePoint(), unescaped_);
  const size_t which = kLetters.find(Current());
  if (which == std::string_view::npos) return Unexpected("in string escape code");
  unescaped_ += kMeanings[which];
  ++at_;
}

char32_t JsonReader::ReadEscapedCodePoint() {
  const char32_t first = ReadHex();
  if (!IsHighSurrogate(first)) return IsLowSurrogate(first) ? kReplacementCharacter : first;
  const size_t after_first = at_;
  const char32_t second = Take('\\') && Take('u') ? ReadHex() : 0;
  if (IsLowSurrogate(second)) return 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00);
  if (status_.ok()) at_ = after_first;
  return kReplacementCharacter;
}

char32_t JsonReader::ReadHex() {
  const std::string_view digits = text_.substr(at_, 4);
  uint32_t unit = 0;
  const size_t count = std::from_chars(digits.begin(), digits.end(), unit, 16).ptr - digits.begin();
  at_ += count;
  if (count != 4) Unexpected("in \\u hexadecimal character escape");
  return unit;
}

// These four are asked for every token of a container, so they cost no call of their own.
[[gnu::always_inline]] inline bool JsonReader::Open(char closer) {
  if (depth_ == Json::kMaxDepth) return TooDeep();
  ++at_;
  SkipSpace();
  if (Take(closer)) return false;
  ++depth_;
  return true;
}

bool JsonReader::TooDeep() {
  Fail(Error(fmt::format("JSON is nested more than {} levels deep at offset {}", Json::kMaxDepth, at_),
             {ErrJsonTooDeep}));
  return false;
}

[[gnu::always_inline]] inline bool JsonReader::Continue(char closer, std::string_view where) {
  SkipSpace();
  if (Take(',')) return true;
  if (!Take(closer)) Unexpected(where);
  --depth_;
  return false;
}

[[gnu::always_inline]] inline std::optional<std::string_view> JsonReader::ReadKey() {
  SkipSpace();
  if (Current() != '"') {
    Unexpected("looking for beginning of object key string");
    return std::nullopt;
  }
  const std::string_view key = TakeString();
  SkipSpace();
  if (!Take(':')) Unexpected("after object key");
  return key;
}

bool JsonReader::FirstElement() { return Open(']'); }
bool JsonReader::NextElement() { return Continue(']', "after array element"); }

// A string of plain ASCII that ends within the thirty-two bytes after its quote, not at the end of the text, as most
// do.
[[gnu::always_inline]] inline bool JsonReader::TakeShortString(std::string_view& content) {
#if defined(__SSE2__)
  if (text_.size() - at_ < 34) return false;
  const char* const first = text_.data() + at_ + 1;
  __m128i bytes = SixteenAt(first);
  unsigned stops = StopsOf(bytes);
  unsigned high = HighOf(bytes);
  if (stops == 0) {
    bytes = SixteenAt(first + 16);
    stops = StopsOf(bytes) << 16;
    high |= HighOf(bytes) << 16;
    if (stops == 0) return false;
  }
  const int length = std::countr_zero(stops);
  if (first[length] != '"' || (high & ((1U << length) - 1)) != 0) return false;
  content = {first, static_cast<size_t>(length)};
  at_ += length + 2;
  return true;
#else
  (void)content;
  return false;
#endif
}

std::string_view JsonReader::ReadString() {
  if (std::string_view content; TakeShortString(content)) return content;
  return ReadAnyString();
}

std::string_view JsonReader::ReadAnyString() { return TakeString(); }

// The first key and each next one cost no call in compact text, and a call for the general case in any other.
std::optional<std::string_view> JsonReader::FirstKey() {
  if (depth_ < Json::kMaxDepth && text_.size() - at_ >= 2 && text_[at_ + 1] == '"') {
    ++at_;
    ++depth_;
    if (std::string_view key; TakeShortString(key)) return Take(':') ? key : EndOfKey(key);
    return ReadAnyKey();
  }
  return OpenAndReadKey();
}

std::optional<std::string_view> JsonReader::NextKey() {
  if (Take(',')) {
    if (std::string_view key; Current() == '"' && TakeShortString(key)) return Take(':') ? key : EndOfKey(key);
    return ReadAnyKey();
  }
  if (Take('}')) {
    --depth_;
    return std::nullopt;
  }
  return ContinueAndReadKey();
}

std::optional<std::string_view> JsonReader::EndOfKey(std::string_view key) {
  SkipSpace();
  if (!Take(':')) Unexpected("after object key");
  return key;
}

std::optional<std::string_view> JsonReader::ReadAnyKey() { return ReadKey(); }

std::optional<std::string_view> JsonReader::OpenAndReadKey() { return Open('}') ? ReadKey() : std::nullopt; }

std::optional<std::string_view> JsonReader::ContinueAndReadKey() {
  return Continue('}', "after object key:value pair") ? ReadKey() : std::nullopt;
}

// The values of arrays and objects that are open are gathered in lists that serve them all, and each array or
// object, once read, is moved from there into a vector of its own size.
Json::Array JsonReader::ReadArray() {
  const size_t first = elements_.size();
  for (bool more = FirstElement(); more; more = NextElement()) elements_.push_back(ReadValue());
  const auto begin = elements_.begin() + static_cast<ptrdiff_t>(first);
  Json::Array elements(std::make_move_iterator(begin), std::make_move_iterator(elements_.end()));
  elements_.erase(begin, elements_.end());
  return elements;
}

Json::Object JsonReader::ReadObject() {
  MemberIndex index(members_);
  for (auto key = FirstKey(); key; key = NextKey()) {
    const size_t position = index.Place(*key);
    Json value = ReadValue();
    index[position] = std::move(value);
  }
  return index.Take();
}

Status JsonReader::Finish() {
  SkipSpace();
  if (at_ < text_.size()) Unexpected("after top-level value");
  return status_;
}

void JsonReader::SkipSpaceRun() {
  while (at_ < text_.size() && IsSpace(text_[at_])) ++at_;
}

// Quotes one character only: the text may hold secrets.
void JsonReader::Unexpected(std::string_view where) {
  if (at_ == text_.size()) return Fail(Error("unexpected end of JSON input"));
  Fail(Errorf("invalid character '{}' {} at offset {}", Printable(Current()), where, at_));
}

void JsonReader::Fail(Error error) {
  if (status_.ok()) status_ = std::move(error);
  at_ = text_.size();
}

}  // namespace orbisk
