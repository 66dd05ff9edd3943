#pragma once

#include "sync_extension/sync_line.h"

#include <optional>
#include <string_view>

namespace sync_extension {

// Decodes an ops line of the usual shape straight from its text, without building a JSON tree:
// one key "ops" holding "bucket" and "ops", each op with "op_id", "op", "table", "id" and, for a
// PUT, "data" (written in the same compact form, keys sorted, as the tree decoder writes it).
// Answers nothing for any other text (another kind of line, unknown or repeated keys, a value
// of an unexpected type, anything malformed or unusual); the caller then decodes the line with
// the general decoder, which gives the same result or the precise error.
std::optional<OpsLine> readOpsLine(std::string_view text);

} // namespace sync_extension
