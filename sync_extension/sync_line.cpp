/*
 * Turns one sync line, given as JSON text or as BSON bytes, into the matching SyncLine
 * alternative. Text is first offered to a direct reader for ops lines and otherwise parsed into a
 * tree; binary input has its framing and nesting walked before the library decodes it. Both trees
 * then meet in decode, which picks the kind by the single top-level key and lets the member
 * helpers check presence and type. A refused line leaves as an ExtensionError thrown by malformed,
 * so callers get a complete line or none. Nothing is kept between calls.
 */
#include "sync_extension/sync_line.h"

#include "sync_extension/ops_line_reader.h"
#include "sync_extension/sqlite_util.h"

#include "foundation/utf8.h"

#include <nlohmann/json.hpp>

#include <cstring>
#include <limits>

namespace sync_extension {

namespace {

using Json = nlohmann::json;

// Never returns, so the code after a failed check can rely on the condition it tested.
[[noreturn]] void malformed(const std::string &why)
{
    throw ExtensionError("malformed sync line: " + why);
}

// The reference points into `object` and is valid only as long as that tree lives. `where` serves
// the error text alone.
const Json &member(const Json &object, const char *key, const char *where)
{
    auto found = object.find(key);
    if (found == object.end())
        malformed(std::string(where) + " lacks \"" + key + "\"");
    return *found;
}

const Json &objectMember(const Json &object, const char *key, const char *where)
{
    const Json &value = member(object, key, where);
    if (!value.is_object())
        malformed(std::string(where) + ": \"" + key + "\" is not an object");
    return value;
}

const Json &arrayMember(const Json &object, const char *key, const char *where)
{
    const Json &value = member(object, key, where);
    if (!value.is_array())
        malformed(std::string(where) + ": \"" + key + "\" is not an array");
    return value;
}

bool isUtf8(std::string_view text)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(text.data());
    for (std::ptrdiff_t at = 0, end = std::ptrdiff_t(text.size()); at < end;) {
        // The remaining length is passed along so that a sequence cut off at the end can be
        // recognised; 0 is taken as invalid. Empty text passes.
        const int length = foundation::utf8SequenceLength(bytes + at, end - at);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

// Names that become rows and keys: UTF-8 (BSON strings are not checked when decoded) without a
// NUL, which would cut them short wherever they are used as C strings.
void checkName(const std::string &name, const char *what)
{
    if (!isUtf8(name))
        malformed(std::string(what) + " is not UTF-8");
    // Needs a test of its own, as a NUL is valid UTF-8 and gets past the first one.
    if (name.find('\0') != std::string::npos)
        malformed(std::string(what) + " holds a NUL");
}

// Both decoders end here: a line's names are checked the same way whichever form it came in.
void checkOpsLine(const OpsLine &line)
{
    checkName(line.bucket, "ops: \"bucket\"");
    for (const SyncOp &op : line.ops) {
        checkName(op.table, "op: \"table\"");
        checkName(op.id, "op: \"id\"");
    }
}

std::string textMember(const Json &object, const char *key, const char *where)
{
    const Json &value = member(object, key, where);
    if (!value.is_string())
        malformed(std::string(where) + ": \"" + key + "\" is not a text");
    return value.get<std::string>();
}

std::int64_t integerMember(const Json &object, const char *key, const char *where)
{
    const Json &value = member(object, key, where);
    // Refuses fractions and also 1.0, which the parser stores as floating point, as it does
    // integers too large for 64 bits.
    if (!value.is_number_integer())
        malformed(std::string(where) + ": \"" + key + "\" is not an integer");
    // Values from 9223372036854775808 up to the unsigned maximum are held as unsigned and would
    // turn negative in the conversion below.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int64_t>::max()))
        malformed(std::string(where) + ": \"" + key + "\" is too large");
    return value.get<std::int64_t>();
}

std::int64_t opIdMember(const Json &object, const char *where)
{
    // Op ids travel as text: "42" is accepted, the bare number 42 is refused by textMember.
    const std::optional<std::int64_t> opId = parseOpId(textMember(object, "op_id", where));
    if (!opId)
        malformed(std::string(where) + ": \"op_id\" is not a decimal op id");
    return *opId;
}

CheckpointLine checkpoint(const Json &body)
{
    CheckpointLine line;
    line.opId = opIdMember(body, "checkpoint");
    // The list must be present but may be empty, which gives a checkpoint without buckets.
    for (const Json &bucket : arrayMember(body, "buckets", "checkpoint")) {
        if (!bucket.is_object())
            malformed("checkpoint: a bucket is not an object");
        line.buckets.push_back(CheckpointBucket{textMember(bucket, "name", "checkpoint bucket"),
                                                integerMember(bucket, "priority", "checkpoint bucket"),
                                                integerMember(bucket, "count", "checkpoint bucket")});
    }
    return line;
}

OpsLine ops(const Json &body)
{
    OpsLine line;
    line.bucket = textMember(body, "bucket", "ops");
    const Json &list = arrayMember(body, "ops", "ops");
    line.ops.reserve(list.size());
    for (const Json &entry : list) {
        if (!entry.is_object())
            malformed("ops: an op is not an object");
        SyncOp op;
        op.opId = opIdMember(entry, "op");
        const std::string kind = textMember(entry, "op", "op");
        // One unknown kind refuses the whole line, including the ops already decoded from it.
        if (kind != "PUT" && kind != "DELETE")
            malformed("op: \"op\" is neither PUT nor DELETE");
        op.put = kind == "PUT";
        op.table = textMember(entry, "table", "op");
        op.id = textMember(entry, "id", "op");
        // For a DELETE any "data" is ignored and op.data stays as constructed.
        if (op.put) {
            try {
                // The row is serialised anew, not copied: whitespace goes and keys come out
                // sorted, so {"b": 1, "a": 2} is kept as {"a":2,"b":1}. Serialising throws a
                // type_error on invalid UTF-8, which a BSON string can carry this far.
                op.data = objectMember(entry, "data", "op").dump();
            } catch (const Json::type_error &) {
                malformed("op: \"data\" is not UTF-8");
            }
        }
        line.ops.push_back(std::move(op));
    }
    checkOpsLine(line);
    return line;
}

SyncLine decode(const Json &json)
{
    // Exactly one key is required because it names the kind; an empty object or a second key would
    // leave that open. It also makes begin() below valid.
    if (!json.is_object() || json.size() != 1)
        malformed("a line is an object with one key");
    const std::string kind = json.begin().key();
    if (kind == "checkpoint")
        return checkpoint(objectMember(json, "checkpoint", "line"));
    if (kind == "ops")
        return ops(objectMember(json, "ops", "line"));
    if (kind == "checkpoint_complete")
        return CheckpointCompleteLine{opIdMember(objectMember(json, "checkpoint_complete", "line"), "checkpoint_complete")};
    if (kind == "keepalive")
        return KeepaliveLine{integerMember(objectMember(json, "keepalive", "line"), "token_expires_in", "keepalive")};
    // An unfamiliar key is no error, and its value is not looked at: {"other": 3} becomes an
    // UnknownLine, while {"ops": 3} is refused.
    return UnknownLine{kind};
}

bool isBlank(std::string_view text)
{
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            return false;
    }
    return true;
}

// Reads the little-endian integer BSON uses, highest byte first, independent of the machine's byte
// order: 05 00 00 00 gives 5. The caller must have made sure that four bytes are there.
std::int32_t readInt32(std::string_view bytes, size_t at)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | std::uint8_t(bytes[at + size_t(i)]);
    return std::int32_t(value);
}

// Walks a BSON document without recursion and refuses nesting beyond the limit, so that the
// recursive decoder never meets a document that could exhaust the stack. Checks the framing of
// the element kinds the decoder knows; it refuses the rest itself.
void checkBsonNesting(std::string_view bytes)
{
    // Subtracts only after comparing, so neither side can wrap around. It measures against the
    // whole input, not against the innermost open document.
    auto need = [&](size_t at, size_t size) {
        if (at > bytes.size() || bytes.size() - at < size)
            malformed("a BSON document is truncated");
    };
    // The smallest document is five bytes: its length and the closing zero.
    need(0, 5);
    // A negative length becomes a huge size_t here and so fails the comparison as well.
    if (size_t(readInt32(bytes, 0)) != bytes.size())
        malformed("a BSON document's length does not match");
    // End offsets of the open documents, innermost last; this stack stands in for recursion, and
    // its size is the current depth. For {"a":{}}, 13 bytes long, it grows to {13, 12}; the zero
    // bytes at 11 and 12 then close the inner and the outer document.
    std::vector<size_t> ends{bytes.size()};
    size_t at = 4;
    while (!ends.empty()) {
        need(at, 1);
        const auto type = std::uint8_t(bytes[at++]);
        if (type == 0) {
            // `at` is already past the zero byte, so it has to equal the end the document
            // declared.
            if (at != ends.back())
                malformed("a BSON document ends early");
            ends.pop_back();
            continue;
        }
        const size_t nameEnd = bytes.find('\0', at);
        // The search runs over the whole input and may find a NUL that belongs to an enclosing
        // document.
        if (nameEnd == std::string_view::npos || nameEnd >= ends.back())
            malformed("a BSON element name is not terminated");
        at = nameEnd + 1;
        switch (type) {
        case 0x01: // double
        case 0x12: // int64
        case 0x11: // uint64
            need(at, 8);
            at += 8;
            break;
        case 0x10: // int32
            need(at, 4);
            at += 4;
            break;
        case 0x08: // boolean
            need(at, 1);
            at += 1;
            break;
        case 0x0A: // null
            break;
        case 0x02: { // string
            need(at, 4);
            const std::int32_t length = readInt32(bytes, at);
            // The length counts the terminating NUL, so 1 is the empty string and anything less is
            // invalid.
            if (length < 1)
                malformed("a BSON string has a bad length");
            need(at + 4, size_t(length));
            at += 4 + size_t(length);
            break;
        }
        case 0x05: { // binary
            need(at, 4);
            const std::int32_t length = readInt32(bytes, at);
            if (length < 0)
                malformed("a BSON binary has a bad length");
            // A subtype byte follows the length, and neither is counted in it; hence the offset of
            // five, and 0 is a valid length.
            need(at + 5, size_t(length));
            at += 5 + size_t(length);
            break;
        }
        case 0x03: // document
        case 0x04: { // array
            // The outermost document counts as a level, and the test comes before the push, so the
            // stack never exceeds the limit.
            if (ends.size() >= size_t(kMaxLineNesting))
                malformed("nesting deeper than 64 levels");
            need(at, 5);
            const std::int32_t length = readInt32(bytes, at);
            if (length < 5)
                malformed("a BSON document has a bad length");
            need(at, size_t(length));
            if (at + size_t(length) > ends.back())
                malformed("a BSON document overruns its parent");
            // The declared length includes its own four bytes, so the end is reckoned from `at`
            // before it moves on to the first element.
            ends.push_back(at + size_t(length));
            at += 4;
            break;
        }
        default:
            malformed("a BSON element of an unsupported kind");
        }
        // Catches an element that fits the input but crosses the end of its own document. Ending
        // exactly there passes here and is refused in the next round, as no room is left for the
        // closing zero.
        if (!ends.empty() && at > ends.back())
            malformed("a BSON element overruns its document");
    }
    if (at != bytes.size())
        malformed("data after the BSON document");
}

} // namespace

std::optional<std::int64_t> parseOpId(std::string_view text)
{
    // 19 digits is the length of the largest signed 64-bit value. Any number that long still fits
    // the unsigned accumulator, so the loop cannot overflow: 9999999999999999999 is computed
    // correctly and refused by the range check after it.
    if (text.empty() || text.size() > 19)
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        // Signs and spaces are refused too, while leading zeros pass: "007" gives 7.
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + std::uint64_t(c - '0');
    }
    if (value > std::uint64_t(std::numeric_limits<std::int64_t>::max()))
        return std::nullopt;
    return std::int64_t(value);
}

SyncLine parseTextLine(std::string_view text)
{
    // Tested first, since the JSON parser would report blank input as an error.
    if (isBlank(text))
        return EmptyLine{};
    // Most lines are ops of the usual shape: read without building a tree.
    if (std::optional<OpsLine> line = readOpsLine(text)) {
        // This path bypasses ops(), so the names are checked here.
        checkOpsLine(*line);
        return std::move(*line);
    }
    Json json;
    try {
        // The outermost value has depth 0, so the limit matches the one for BSON. Throwing from
        // the callback stops the parse before a deeper tree exists, which bounds the recursion of
        // dump() in ops(). The ExtensionError is not a Json::exception and keeps its own message.
        json = Json::parse(text.begin(), text.end(), [](int depth, Json::parse_event_t event, Json &) {
            if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
                depth >= kMaxLineNesting)
                malformed("nesting deeper than 64 levels");
            return true;
        });
    } catch (const Json::exception &error) {
        malformed(std::string("not JSON (") + error.what() + ")");
    }
    return decode(json);
}

SyncLine parseBinaryLine(std::string_view bytes)
{
    // Must come before from_bson, which recurses once per nested document.
    checkBsonNesting(bytes);
    Json json;
    try {
        json = Json::from_bson(bytes.begin(), bytes.end());
    } catch (const Json::exception &error) {
        malformed(std::string("not BSON (") + error.what() + ")");
    }
    return decode(json);
}

} // namespace sync_extension
