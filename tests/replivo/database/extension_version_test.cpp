/*
 * Checks the version gate of the extension: a text is parsed into three numbers, then compared
 * with the supported range, whose lower end is included and upper end is not. Either step can
 * throw, each with its own message.
 */
#include "replivo/database/extension_version.h"
#include "replivo/database/sqlite_exception.h"

#include <gtest/gtest.h>

using namespace replivo;

namespace {

// "" when the version text is accepted, else the failure's message.
std::string check(const QString &text)
{
    try {
        // Parsing comes first, so a malformed text never reaches the range check and gets the
        // message with the "Details" part.
        ExtensionVersion::checkSupported(ExtensionVersion::parse(text));
    } catch (const SqliteException &error) {
        // Both kinds of failure carry the same result code.
        EXPECT_EQ(error.resultCode(), 1);
        return error.what();
    }
    return "";
}

} // namespace

TEST(ExtensionVersion, AcceptsTheSupportedRangeOnly)
{
    const std::string tooOld = "Unsupported powersync extension version. This version of the PowerSync SDK needs >=0.4.10 <1.0.0, but detected version ";
    const std::vector<std::pair<QString, std::string>> cases = {
        {"0.4.10", ""},
        {"0.4.10/abc", ""},
        {"0.9.99", ""},
        {"0.4.9", tooOld + "0.4.9."},
        {"1.0.0", tooOld + "1.0.0."},
        {"0.4", "Unsupported powersync extension version. Need >=0.2.0 <1.0.0, got: 0.4. Details: Expected three numbers separated by \".\""},
        {"0.x.10", "Unsupported powersync extension version. Need >=0.2.0 <1.0.0, got: 0.x.10. Details: Invalid number: \"x\""},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(check(text), expected) << text.toStdString();
    // What follows the slash is dropped when parsing.
    EXPECT_EQ(ExtensionVersion::parse(QStringLiteral("0.4.10/abc")).versionString(), QStringLiteral("0.4.10"));
    // The parts compare as numbers; compared as text, "0.4.10" would come before "0.4.9".
    EXPECT_LT(ExtensionVersion::parse(QStringLiteral("0.4.9")), ExtensionVersion::parse(QStringLiteral("0.4.10")));
}
