// Reads a JSON text piece by piece, strictly and in linear time. Most callers want Json::Parse or Decode instead.
//
// The first fault sticks: from then on every read gives zero and every loop ends, and Finish reports it.
//
//   for (bool more = reader.FirstElement(); more; more = reader.NextElement()) reader.Skip();
//   for (auto key = reader.FirstKey(); key; key = reader.NextKey()) reader.Skip();
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"

namespace orbisk {

// What the failure to read a text that nests deeper than Json::kMaxDepth wraps, wherever a JsonReader reads it
// (Json::Parse and Decode too), whatever else may be wrong with the text.
inline constexpr Sentinel ErrJsonTooDeep{"JSON is nested too deep"};

// Whether the text is exactly one JSON value.
Status CheckJson(std::string_view text);

class JsonReader {
 public:
  // The text must outlive the reader.
  explicit JsonReader(std::string_view text) : text_(text) {}

  // The kind of the value that comes next.
  Json::Kind Peek();

  // The next value, of any kind. Skip gives its exact text.
  Json ReadValue();
  std::string_view Skip();
  // Skip for an array or object that the caller has already walked, with a check that refuses all that the reader
  // refuses: value must be a view of this reader's text that begins where the next value does and is exactly that
  // whole value, nested at most depth levels deep ("[]" is one). The reader moves past it without reading it again.
  // Where the value would nest too deep here, or is not such a view, the reader reads it as Skip does, faults and all;
  // either way the text that it gives is the value's.
  std::string_view SkipChecked(std::string_view value, int depth);
  // Passes over white space, as Peek does, and gives the text from where the next value begins to the end, for a
  // caller that walks that value itself.
  std::string_view Rest() {
    SkipSpace();
    return text_.substr(at_);
  }

  // Each only after Peek has shown its kind. A string or key is valid until the next one is read.
  bool ReadBool();
  std::string_view ReadNumber();
  std::string_view ReadString();
  std::string ReadOwnString();  // The same, kept: the room that unescaping took is handed over, not copied.
  bool FirstElement();
  bool NextElement();
  std::optional<std::string_view> FirstKey();
  std::optional<std::string_view> NextKey();

  // Fails if a read did, or if anything but white space is left.
  Status Finish();

 private:
  char Current() const { return at_ < text_.size() ? text_[at_] : '\0'; }
  bool Take(char c) {
    if (Current() != c) return false;
    ++at_;
    return true;
  }
  // Compact text, which most is, has no space between tokens, so that costs one test.
  void SkipSpace() {
    if (at_ < text_.size() && static_cast<unsigned char>(text_[at_]) <= ' ') SkipSpaceRun();
  }
  void SkipSpaceRun();
  void ReadNull();
  void ReadWord(std::string_view word);
  void ReadDigits(std::string_view where);
  bool SkipPlainCharacters();
  bool SkipLongPlainCharacters();
  std::string_view TakeString();
  std::string_view ReadUncommonString(size_t start, bool ascii);
  bool ReadEscapedRest(std::string_view plain);
  // Room in unescaped_ for that many more bytes.
  void MakeRoom(size_t more) {
    if (unescaped_.size() + more > unescaped_.capacity()) Grow(more);
  }
  void Grow(size_t more);
  char* Widen(size_t size, size_t more, const char* next);
  void ReadEscape();
  char32_t ReadEscapedCodePoint();
  char32_t ReadHex();
  bool Open(char closer);
  bool TooDeep();
  bool Continue(char closer, std::string_view where);
  std::optional<std::string_view> ReadKey();
  bool TakeShortString(std::string_view& content);
  [[gnu::noinline]] std::string_view ReadAnyString();
  [[gnu::noinline]] std::optional<std::string_view> EndOfKey(std::string_view key);
  [[gnu::noinline]] std::optional<std::string_view> ReadAnyKey();
  [[gnu::noinline]] std::optional<std::string_view> OpenAndReadKey();
  [[gnu::noinline]] std::optional<std::string_view> ContinueAndReadKey();
  Json::Array ReadArray();
  Json::Object ReadObject();
  void Unexpected(std::string_view where);
  void Fail(Error error);

  std::string_view text_;
  size_t at_ = 0;
  int depth_ = 0;
  std::string unescaped_;
  // What ReadArray and ReadObject gather, innermost last, so that each value is built at its size.
  std::vector<Json> elements_;
  std::vector<Json::Member> members_;
  Status status_;
};

}  // namespace orbisk
