// The sync line readers: a text line (the general decoder and the fast ops line reader) and the
// same line as a BSON document, and any bytes as a BSON document.
#include "fuzz/fuzz_target.h"

#include "sync_extension/ops_line_reader.h"
#include "sync_extension/sqlite_util.h"
#include "sync_extension/sync_line.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace {

// A line as one text, so that two decodings compare field by field.
std::string describeSyncLine(const sync_extension::SyncLine &line)
{
    std::string text = std::to_string(line.index()) + ":";
    if (auto checkpoint = std::get_if<sync_extension::CheckpointLine>(&line)) {
        text += std::to_string(checkpoint->opId);
        for (const sync_extension::CheckpointBucket &bucket : checkpoint->buckets)
            text += "|" + bucket.name + "," + std::to_string(bucket.priority) + "," + std::to_string(bucket.count);
    } else if (auto ops = std::get_if<sync_extension::OpsLine>(&line)) {
        text += ops->bucket;
        for (const sync_extension::SyncOp &op : ops->ops)
            text += "|" + std::to_string(op.opId) + (op.put ? ",PUT," : ",DELETE,") + op.table + "," + op.id + "," + op.data;
    } else if (auto complete = std::get_if<sync_extension::CheckpointCompleteLine>(&line)) {
        text += std::to_string(complete->opId);
    } else if (auto keepalive = std::get_if<sync_extension::KeepaliveLine>(&line)) {
        text += std::to_string(keepalive->tokenExpiresIn);
    } else if (auto unknown = std::get_if<sync_extension::UnknownLine>(&line)) {
        text += unknown->kind;
    }
    return text;
}

std::optional<sync_extension::SyncLine> parseSyncLineOrNothing(std::string_view bytes, bool binary)
{
    try {
        return binary ? sync_extension::parseBinaryLine(bytes) : sync_extension::parseTextLine(bytes);
    } catch (const sync_extension::ExtensionError &) {
        return std::nullopt;
    }
}

} // namespace

ORDOVA_FUZZ_TARGET(sync_line)
{
    if (size == 0)
        return 0;
    const std::string_view bytes(reinterpret_cast<const char *>(data + 1), size - 1);
    if (data[0] & 1) {
        parseSyncLineOrNothing(bytes, true);
        return 0;
    }

    const std::optional<sync_extension::SyncLine> text = parseSyncLineOrNothing(bytes, false);
    // The fast reader answers only what the general decoder answers alike.
    if (const std::optional<sync_extension::OpsLine> fast = sync_extension::readOpsLine(bytes)) {
        ORDOVA_FUZZ_CHECK(text.has_value());
        ORDOVA_FUZZ_CHECK(describeSyncLine(*fast) == describeSyncLine(*text));
    }
    // A line the text form takes is taken alike as a BSON document.
    if (text && !std::holds_alternative<sync_extension::EmptyLine>(*text)) {
        std::vector<std::uint8_t> document;
        try {
            document = nlohmann::json::to_bson(nlohmann::json::parse(bytes));
        } catch (const nlohmann::json::exception &) {
            return 0; // no BSON form (a number beyond 64 bits, ...)
        }
        const std::optional<sync_extension::SyncLine> binary =
            parseSyncLineOrNothing(std::string_view(reinterpret_cast<const char *>(document.data()), document.size()), true);
        ORDOVA_FUZZ_CHECK(binary.has_value());
        ORDOVA_FUZZ_CHECK(describeSyncLine(*binary) == describeSyncLine(*text));
    }
    return 0;
}
