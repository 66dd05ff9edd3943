/*
 * Decides which names may be placed in SQL text and wraps them in quotes. The quoting functions
 * escape nothing, so they rely on isPlainIdentifier having accepted the name first.
 */
#include "sync_extension/identifier.h"

namespace sync_extension {

namespace {
// Explicit ASCII ranges keep the answer independent of the locale and refuse the bytes of
// non-ASCII letters.
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
} // namespace

bool isPlainIdentifier(std::string_view name)
{
    if (name.empty() || name.size() > 100 || !isLetter(name.front()))
        return false;
    for (char c : name) {
        if (!isLetter(c) && !isDigit(c))
            return false;
    }
    return true;
}

namespace {
std::string enclosed(char mark, std::string_view name)
{
    std::string text;
    text.reserve(name.size() + 2);
    text.push_back(mark);
    text.append(name);
    text.push_back(mark);
    return text;
}
} // namespace

std::string quoteIdentifier(std::string_view name)
{
    return enclosed('"', name);
}

std::string quoteLiteral(std::string_view name)
{
    return enclosed('\'', name);
}

} // namespace sync_extension
