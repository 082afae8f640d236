// How the catalogue's rows are written: a template is its texts and a function over the record it serves, which
// writes the cells of a table (or the text of the export) by the printing rules of the templates.
#pragma once

#include <concepts>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "base/result.h"
#include "providers/appsec/common/template.h"

namespace orbisk::appsec_provider::templates {

struct Row {
  std::string_view key;
  std::string_view name;  // Empty: the key.
  std::string_view type;
  std::string_view title;
  std::type_index over;
  std::function<Result<std::string>(const void*)> write;
};

template <class T, class F>
Row Tabular(std::string_view key, std::string_view name, std::string_view title, F write) {
  return {key,       name,
          "TABULAR", title,
          typeid(T), [write](const void* data) -> Result<std::string> {
            return write(*static_cast<const T*>(data)); }};
}

std::vector<Row> TableRows();
std::vector<Row> ExportRows();

// Printing: texts as they are, numbers in decimal, flags as true or false, lists as [a b].
inline std::string Print(std::string_view text) { return std::string(text); }
inline std::string Print(const char* text) { return text; }
inline std::string Print(bool flag) { return flag ? "true" : "false"; }
template <std::integral T>
  requires(!std::same_as<T, bool>)
std::string Print(T number) {
  return std::to_string(number);
}
template <class T>
std::string Print(const std::vector<T>& list) {
  std::string out = "[";
  for (size_t i = 0; i < list.size(); ++i) out += (i ? " " : "") + Print(list[i]);
  return out + "]";
}
template <class T>
std::string Print(const std::optional<std::vector<T>>& list) {
  return list ? Print(*list) : "[]";
}

template <class First, class... T>
std::string Cells(const First& first, const T&... rest) {
  std::string out = Print(first);
  ((out += '|', out += Print(rest)), ...);
  return out;
}

// One row per element, joined with ",": `row` gives the element's cells, or fails.
template <class T, class F>
Result<std::string> Rows(const std::vector<T>& list, F row) {
  std::string out;
  for (size_t i = 0; i < list.size(); ++i) {
    if (i) out += ',';
    if constexpr (std::same_as<std::invoke_result_t<F, const T&>, std::string>) {
      out += row(list[i]);
    } else {
      out += TRY(row(list[i]));
    }
  }
  return out;
}
template <class T, class F>
Result<std::string> Rows(const std::optional<std::vector<T>>& list, F row) {
  return list ? Rows(*list, row) : Result<std::string>(std::string());
}

// A sub-record that the template passes through without a test: its absence fails the rendering.
template <class T>
Result<const T*> Need(const std::optional<T>& value) {
  if (!value) return Error("a sub-record is absent");
  return &*value;
}

inline std::string TrueFalse(bool flag) { return flag ? "True" : "False"; }

}  // namespace orbisk::appsec_provider::templates
