#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace sync_extension {

// The lines of the sync stream, decoded and checked (README.md, "Lines"). Op ids are the decimal
// texts of the line turned into integers.
struct SyncOp {
    std::int64_t opId = 0;
    bool put = false; // PUT, else DELETE
    std::string table;
    std::string id;
    std::string data; // the row's columns as compact JSON object text (PUT only)
};

struct CheckpointBucket {
    std::string name;
    std::int64_t priority = 0;
    std::int64_t count = 0;
};

struct CheckpointLine {
    std::int64_t opId = 0;
    std::vector<CheckpointBucket> buckets;
};

struct OpsLine {
    std::string bucket;
    std::vector<SyncOp> ops;
};

struct CheckpointCompleteLine {
    std::int64_t opId = 0;
};

struct KeepaliveLine {
    std::int64_t tokenExpiresIn = 0;
};

struct UnknownLine {
    std::string kind;
};

struct EmptyLine {};

using SyncLine = std::variant<EmptyLine, CheckpointLine, OpsLine, CheckpointCompleteLine, KeepaliveLine, UnknownLine>;

// Containers nested deeper than this are refused.
inline constexpr int kMaxLineNesting = 64;

// Decodes one text line (JSON) or one BSON document. Throws ExtensionError "malformed sync line:
// ..." for anything that is not a line of the format; blank text lines are EmptyLine.
SyncLine parseTextLine(std::string_view text);
SyncLine parseBinaryLine(std::string_view bytes);

// Parses a decimal op id ("0" to "9223372036854775807"); nothing for any other text.
std::optional<std::int64_t> parseOpId(std::string_view text);

} // namespace sync_extension
