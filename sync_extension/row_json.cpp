/*
 * Builds compact JSON object text inside SQL functions, so that a trigger can turn a row into one
 * string with a single call. The key list that comes first is looked up in a per-connection cache
 * of ready-made prefixes and parsed only when it is not there yet; each value is then appended
 * behind its prefix. A second function joins such objects by cutting off their braces, without
 * parsing them.
 */
#include "sync_extension/row_json.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sync_extension {

namespace {

// The '"name":' prefix of every key. Auxiliary data does not last beyond one trigger run, so the
// prefixes are kept per connection, by key list, for as long as the connection lives.
struct KeyPrefixes {
    std::vector<std::string> prefixes;
};
// Looked up by the argument's bytes, without copying them for every row.
struct KeyHash {
    using is_transparent = void;
    // Stored std::string keys and looked-up views both come through here, so equal bytes give
    // equal hashes, which transparent lookup depends on.
    size_t operator()(std::string_view keys) const { return std::hash<std::string_view>()(keys); }
};
using KeyCache = std::unordered_map<std::string, KeyPrefixes, KeyHash, std::equal_to<>>;

} // namespace

void appendJsonString(std::string &out, const unsigned char *text, int bytes)
{
    static const char hex[] = "0123456789abcdef";
    out += '"';
    for (int i = 0; i < bytes; ++i) {
        const unsigned char c = text[i];
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        default:
            // The remaining control bytes take the six-character form: 0x1f gives hex[1] and
            // hex[15], so u001f after a backslash. Bytes from 0x80 up pass unchanged, which keeps
            // multi-byte UTF-8 intact.
            if (c < 0x20) {
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 0xf];
            } else {
                out += char(c);
            }
        }
    }
    out += '"';
}

namespace {

// Appends the value as json_quote() writes it; false for a blob.
bool appendValue(std::string &out, sqlite3_value *value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        out += "null";
        return true;
    case SQLITE_INTEGER:
        out += std::to_string(sqlite3_value_int64(value));
        return true;
    case SQLITE_FLOAT: {
        char buffer[64];
        // The ! flag keeps a decimal point in the output, so 2.0 stays a real when read back,
        // where plain %.15g would give 2.
        sqlite3_snprintf(sizeof buffer, buffer, "%!.15g", sqlite3_value_double(value));
        out += buffer;
        return true;
    }
    case SQLITE_TEXT:
        appendJsonString(out, sqlite3_value_text(value), sqlite3_value_bytes(value));
        return true;
    default:
        return false;
    }
}

// Returns a pointer into the cache, or null when the argument is NULL or not a JSON array of
// texts. Entries are never erased and an unordered_map keeps element addresses across rehashing,
// so the pointer stays valid while later lists are added.
const KeyPrefixes *keyPrefixes(sqlite3_context *context, sqlite3_value *keys)
{
    auto cache = static_cast<KeyCache *>(sqlite3_user_data(context));
    auto text = reinterpret_cast<const char *>(sqlite3_value_text(keys));
    if (!text)
        return nullptr;
    const std::string_view keyList(text, size_t(sqlite3_value_bytes(keys)));
    auto found = cache->find(keyList);
    if (found != cache->end())
        return &found->second;
    const auto parsed = nlohmann::json::parse(keyList.begin(), keyList.end(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_array())
        return nullptr;
    KeyPrefixes prefixes;
    for (const auto &key : parsed) {
        if (!key.is_string())
            return nullptr;
        prefixes.prefixes.push_back(key.dump() + ":");
    }
    return &cache->emplace(std::string(keyList), std::move(prefixes)).first->second;
}

void rowJson(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    const KeyPrefixes *keys = keyPrefixes(context, argv[0]);
    // Three names need an argc of 4, since argv[0] is the key list itself.
    if (!keys || int(keys->prefixes.size()) != argc - 1) {
        sqlite3_result_error(context, "powersync_row_json: the keys must be a JSON array of one text per value", -1);
        return;
    }
    std::string json;
    json.reserve(64 * size_t(argc));
    json += '{';
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            json += ',';
        json += keys->prefixes[size_t(i - 1)];
        if (!appendValue(json, argv[i])) {
            sqlite3_result_error(context, "JSON cannot hold BLOB values", -1);
            return;
        }
    }
    json += '}';
    sqlite3_result_text(context, json.data(), int(json.size()), SQLITE_TRANSIENT);
}

void jsonMerge(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    std::string json = "{";
    for (int i = 0; i < argc; ++i) {
        auto text = reinterpret_cast<const char *>(sqlite3_value_text(argv[i]));
        const int bytes = sqlite3_value_bytes(argv[i]);
        if (!text || bytes < 2 || text[0] != '{' || text[bytes - 1] != '}') {
            sqlite3_result_error(context, "powersync_json_merge: every argument must be a JSON object text", -1);
            return;
        }
        // An empty {} adds nothing, not even a comma. Merging {"a":1}, {} and {"b":2} appends the
        // first member, skips the second object, then sees json.size() > 1 and puts a comma before
        // "b":2. Keys are not compared, so a name found in two objects appears twice.
        if (bytes > 2) {
            if (json.size() > 1)
                json += ',';
            json.append(text + 1, size_t(bytes - 2));
        }
    }
    json += '}';
    sqlite3_result_text(context, json.data(), int(json.size()), SQLITE_TRANSIENT);
}

} // namespace

int registerRowJsonFunctions(sqlite3 *db)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    // SQLite runs the destructor when the function goes away with its connection, and also when
    // this registration fails, so the cache must not be deleted here.
    int rc = sqlite3_create_function_v2(db, "powersync_row_json", -1, flags, new KeyCache(), rowJson, nullptr, nullptr,
                                        [](void *cache) { delete static_cast<KeyCache *>(cache); });
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(db, "powersync_json_merge", -1, flags, nullptr, jsonMerge, nullptr, nullptr, nullptr);
    return rc;
}

} // namespace sync_extension
