#pragma once

#include <string>
#include <string_view>

namespace sync_extension {

// Names from a schema become SQL identifiers and JSON paths, so only plain identifiers are
// accepted: a letter or "_" followed by letters, digits and "_", at most 100 characters.
bool isPlainIdentifier(std::string_view name);

// The name in double quotes (callers pass plain identifiers only).
std::string quoteIdentifier(std::string_view name);

// The name as an SQL string literal in single quotes (callers pass plain identifiers only).
std::string quoteLiteral(std::string_view name);

} // namespace sync_extension
