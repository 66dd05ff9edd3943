#pragma once

#include <string>
#include <string_view>

namespace sync_extension {

// The changes from one JSON object text to another, as compact JSON text: first, in the order of
// the keys of `newJson`, every key whose value differs from its value in `oldJson` (a missing key
// counts as null), with its new value; then, in the order of the keys of `oldJson`, every key
// missing from `newJson`, with null. Strings, booleans and null compare by value, numbers by
// numeric value (1 equals 1.0); a nested object or array always counts as different.
// Throws std::invalid_argument when either text is not a JSON object.
std::string jsonDiff(std::string_view oldJson, std::string_view newJson);

} // namespace sync_extension
