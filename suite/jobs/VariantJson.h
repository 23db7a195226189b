// Variants as readable JSON: every value is an object naming its variant kind beside its value, so a
// reader sees exactly what a job will run with (an integer 1 and a text "1" differ).
//
//   {"kind": "Integer", "value": 1}          numbers, Booleans (true/false)
//   {"kind": "String", "value": "..."}       code-page text (read as the database code page) and
//   {"kind": "OleStr", "value": "..."}       wide text, both written as UTF-8
//   {"kind": "Date", "value": "2026-12-14 08:05:00"}
//   {"kind": "Empty"}, {"kind": "Null"}
//   {"kind": "Error", "value": -2147352572}
//   {"kind": "Array Variant", "bounds": [[1, 3]], "items": [...]}   elements in storage order
#pragma once

#include <string>
#include <string_view>

#include "platform/Variant.h"

namespace suite {

// The JSON text of a variant; nested values are indented by two spaces per level from `indent`;
// code-page texts are database text of the code page given.
std::string VariantToJson(const plat::Variant& value, int indent = 0, unsigned codePage = 936);
// A JSON string literal of database text (of the code page, 936 unless given), written as UTF-8.
std::string JsonText(std::string_view databaseText, unsigned codePage = 936);

}  // namespace suite
