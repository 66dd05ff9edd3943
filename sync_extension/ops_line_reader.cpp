#include "sync_extension/ops_line_reader.h"

#include "foundation/utf8.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <vector>

namespace sync_extension {

namespace {

using Json = nlohmann::json;

// The text leaves the usual shape: the general decoder takes over. Never leaves readOpsLine.
struct Unusual {};

[[noreturn]] void unusual()
{
    throw Unusual{};
}

bool isDecimalDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Integers of up to 18 digits fit a signed 64-bit integer, which the tree decoder writes back as
// the same digits.
constexpr std::ptrdiff_t kPlainIntegerDigits = 18;

// Reads one line. The text of "data" is written as the tree decoder writes a parsed object:
// compact, keys in byte order, strings escaped as it escapes them. Plain strings and integers
// are copied as they stand (their text is already that form); strings with escapes and other
// numbers go through the JSON library, so they come out exactly as before.
class Reader {
public:
    explicit Reader(std::string_view text) : m_at(text.data()), m_end(text.data() + text.size()), m_members(kMaxLineNesting + 1) {}

    OpsLine line()
    {
        OpsLine line;
        open('{');
        if (key() != "ops")
            unusual();
        open('{');
        bool bucket = false;
        bool ops = false;
        do {
            const std::string_view name = key();
            if (name == "bucket" && !bucket) {
                line.bucket = text();
                bucket = true;
            } else if (name == "ops" && !ops) {
                readOps(line);
                ops = true;
            } else {
                unusual();
            }
        } while (take(','));
        close('}');
        close('}');
        skipSpace();
        if (m_at != m_end || !bucket || !ops)
            unusual();
        return line;
    }

private:
    struct Member {
        std::string_view key;
        size_t begin;
        size_t end;
    };

    void skipSpace()
    {
        while (m_at != m_end && (*m_at == ' ' || *m_at == '\t' || *m_at == '\n' || *m_at == '\r'))
            ++m_at;
    }

    // Skips whitespace and answers whether `c` follows, taking it if so.
    bool take(char c)
    {
        skipSpace();
        if (m_at == m_end || *m_at != c)
            return false;
        ++m_at;
        return true;
    }

    // A container starts; the tree decoder refuses the one that would be open beyond the limit.
    void open(char c)
    {
        if (!take(c) || m_open >= kMaxLineNesting)
            unusual();
        ++m_open;
    }

    // Opens a container; answers whether it is empty (and then already closed).
    bool openIsEmpty(char start, char end)
    {
        open(start);
        if (!take(end))
            return false;
        --m_open;
        return true;
    }

    void close(char c)
    {
        if (!take(c))
            unusual();
        --m_open;
    }

    // Moves past a string and answers its raw content; `escaped` tells whether it holds escapes
    // (then the content is not yet the text). Control characters and malformed UTF-8 are unusual.
    std::string_view rawString(bool &escaped)
    {
        if (!take('"'))
            unusual();
        const char *start = m_at;
        escaped = false;
        while (true) {
            if (m_at == m_end)
                unusual();
            const auto c = static_cast<unsigned char>(*m_at);
            if (c == '"')
                break;
            if (c == '\\') {
                escaped = true;
                if (++m_at == m_end)
                    unusual();
                ++m_at; // an escaped quote does not end the string; the library checks the escape
            } else if (c < 0x20) {
                unusual();
            } else if (c < 0x80) {
                ++m_at;
            } else {
                skipUtf8Sequence();
            }
        }
        const std::string_view raw(start, size_t(m_at - start));
        ++m_at;
        return raw;
    }

    void skipUtf8Sequence()
    {
        const int length = foundation::utf8SequenceLength(reinterpret_cast<const unsigned char *>(m_at), m_end - m_at);
        if (length == 0)
            unusual();
        m_at += length;
    }

    // A member name of printable ASCII without escapes, and its colon.
    std::string_view key()
    {
        bool escaped = false;
        const std::string_view raw = rawString(escaped);
        if (escaped || !std::all_of(raw.begin(), raw.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
            unusual();
        if (!take(':'))
            unusual();
        return raw;
    }

    // A string value, decoded.
    std::string text()
    {
        bool escaped = false;
        const std::string_view raw = rawString(escaped);
        if (!escaped)
            return std::string(raw);
        return Json::parse(quoted(raw)).get<std::string>();
    }

    static std::string_view quoted(std::string_view raw) { return std::string_view(raw.data() - 1, raw.size() + 2); }

    void readOps(OpsLine &line)
    {
        if (openIsEmpty('[', ']'))
            return;
        do
            readOp(line);
        while (take(','));
        close(']');
    }

    void readOp(OpsLine &line)
    {
        open('{');
        SyncOp op;
        bool opId = false, table = false, id = false, data = false;
        std::string_view kind;
        do {
            const std::string_view name = key();
            bool escaped = false;
            if (name == "op_id" && !opId) {
                const std::optional<std::int64_t> value = parseOpId(rawString(escaped));
                if (escaped || !value)
                    unusual();
                op.opId = *value;
                opId = true;
            } else if (name == "op" && kind.empty()) {
                kind = rawString(escaped);
                if (escaped || kind.empty())
                    unusual();
            } else if (name == "table" && !table) {
                op.table = text();
                table = true;
            } else if (name == "id" && !id) {
                op.id = text();
                id = true;
            } else if (name == "data" && !data) {
                skipSpace();
                if (m_at == m_end || *m_at != '{')
                    unusual();
                op.data.reserve(512);
                object(op.data);
                data = true;
            } else {
                unusual();
            }
        } while (take(','));
        close('}');
        if (!opId || !table || !id)
            unusual();
        if (kind == "PUT" && data)
            op.put = true;
        else if (kind == "DELETE")
            op.data.clear();
        else
            unusual();
        line.ops.push_back(std::move(op));
    }

    void value(std::string &out)
    {
        skipSpace();
        if (m_at == m_end)
            unusual();
        switch (*m_at) {
        case '{':
            object(out);
            break;
        case '[':
            array(out);
            break;
        case '"':
            string(out);
            break;
        case 't':
            literal("true", out);
            break;
        case 'f':
            literal("false", out);
            break;
        case 'n':
            literal("null", out);
            break;
        default:
            number(out);
        }
    }

    void object(std::string &out)
    {
        if (openIsEmpty('{', '}')) {
            out += "{}";
            return;
        }
        out += '{';
        const size_t body = out.size();
        std::vector<Member> &members = m_members[size_t(m_open)];
        members.clear();
        bool sorted = true;
        do {
            if (!members.empty())
                out += ',';
            const size_t begin = out.size();
            const std::string_view name = key();
            if (!members.empty() && name <= members.back().key)
                sorted = false;
            out += '"';
            out += name;
            out += "\":";
            value(out);
            members.push_back(Member{name, begin, out.size()});
        } while (take(','));
        close('}');
        if (!sorted)
            sortMembers(out, body, members);
        out += '}';
    }

    // Puts the members written since `body` in byte order of their names; a name given twice
    // is unusual (the tree decoder keeps the last).
    static void sortMembers(std::string &out, size_t body, std::vector<Member> &members)
    {
        std::sort(members.begin(), members.end(), [](const Member &a, const Member &b) { return a.key < b.key; });
        for (size_t i = 1; i < members.size(); ++i) {
            if (members[i].key == members[i - 1].key)
                unusual();
        }
        std::string sorted;
        sorted.reserve(out.size() - body);
        for (const Member &member : members) {
            if (!sorted.empty())
                sorted += ',';
            sorted.append(out, member.begin, member.end - member.begin);
        }
        out.resize(body);
        out += sorted;
    }

    void array(std::string &out)
    {
        if (openIsEmpty('[', ']')) {
            out += "[]";
            return;
        }
        out += '[';
        do {
            value(out);
            out += ',';
        } while (take(','));
        close(']');
        out.back() = ']';
    }

    void string(std::string &out)
    {
        bool escaped = false;
        const std::string_view raw = rawString(escaped);
        if (escaped) {
            out += Json::parse(quoted(raw)).dump();
            return;
        }
        out += '"';
        out += raw;
        out += '"';
    }

    void literal(std::string_view word, std::string &out)
    {
        if (size_t(m_end - m_at) < word.size() || std::string_view(m_at, word.size()) != word)
            unusual();
        m_at += word.size();
        out += word;
    }

    // The JSON number grammar; what the library would write differently goes through it.
    void number(std::string &out)
    {
        const char *start = m_at;
        if (*m_at == '-')
            ++m_at;
        const char *digits = m_at;
        if (m_at == m_end || !isDecimalDigit(*m_at))
            unusual();
        if (*m_at == '0')
            ++m_at;
        else
            while (m_at != m_end && isDecimalDigit(*m_at))
                ++m_at;
        const std::ptrdiff_t integerDigits = m_at - digits;
        bool integral = true;
        if (m_at != m_end && *m_at == '.') {
            integral = false;
            ++m_at;
            skipDigits();
        }
        if (m_at != m_end && (*m_at == 'e' || *m_at == 'E')) {
            integral = false;
            ++m_at;
            if (m_at != m_end && (*m_at == '+' || *m_at == '-'))
                ++m_at;
            skipDigits();
        }
        const std::string_view token(start, size_t(m_at - start));
        if (integral && integerDigits <= kPlainIntegerDigits && token != "-0")
            out += token;
        else
            out += Json::parse(token).dump();
    }

    // One or more digits.
    void skipDigits()
    {
        if (m_at == m_end || !isDecimalDigit(*m_at))
            unusual();
        while (m_at != m_end && isDecimalDigit(*m_at))
            ++m_at;
    }

    const char *m_at;
    const char *m_end;
    int m_open = 0;
    // The members of the data object open at each nesting level, kept for reuse.
    std::vector<std::vector<Member>> m_members;
};

} // namespace

std::optional<OpsLine> readOpsLine(std::string_view text)
{
    try {
        return Reader(text).line();
    } catch (...) {
        // Unusual, or refused by the library: the general decoder gives the answer.
        return std::nullopt;
    }
}

} // namespace sync_extension
