// A small text template language, for the text output of data sources:
//
//   {{range $index, $element := .Lists}}{{if $index}},{{end}}{{.Name}}|{{.ID}}{{end}}
//
// Actions are fields of the data (".Name", "$element.Name", "."), variables, quoted texts, whole numbers and calls of
// the functions below; "range" over a list or an object (in key order) with an optional index and element variable;
// "if" on a value that is not false, 0, null or empty; both with an optional "else". A value prints as a text, a
// number or a boolean does; a list as "[a b]", an object as "map[k:v]", and a missing field as "<no value>".
//
// Functions: join LIST SEPARATOR; quote TEXT; marshal VALUE (compact JSON); dash NUMBER ("-" for 0); substring START
// END TEXT (in bytes); splitprefix SEPARATOR TEXT (an object of "_0", "_1", ...); replace OLD NEW TEXT.
#pragma once

#include <string>
#include <string_view>

#include "base/json.h"
#include "base/result.h"

namespace orbisk {

Result<std::string> ExecuteTemplate(std::string_view text, const Json& data);

}  // namespace orbisk
