/*
 * Reads the extension's version text into three numbers and refuses versions outside the supported
 * range. Failures of either step leave as SqliteException, so callers handle one type for
 * unreadable and unsupported versions alike.
 */
#include "replivo/database/extension_version.h"

#include "replivo/database/sqlite_exception.h"

#include <QRegularExpression>

#include <sqlite3.h>

namespace replivo {

namespace {

int parsePiece(const QString &piece)
{
    static const QRegularExpression decimal(QStringLiteral("^[+-]?[0-9]+$"));
    bool ok = false;
    const int value = piece.toInt(&ok, 10);
    // Both tests are needed: the pattern accepts 99999999999, which overflows int and clears ok,
    // while the pattern limits a piece to an optional sign and digits. For "1.0.0-beta" the third
    // piece is "0-beta" and is refused.
    if (!decimal.match(piece).hasMatch() || !ok)
        throw std::invalid_argument(QStringLiteral("Invalid number: \"%1\"").arg(piece).toStdString());
    return value;
}

} // namespace

ExtensionVersion ExtensionVersion::parse(const QString &text)
{
    static const QRegularExpression separators(QStringLiteral("[./]"));
    try {
        const QStringList pieces = text.split(separators);
        if (pieces.size() < 3)
            throw std::invalid_argument("Expected three numbers separated by \".\"");
        return {parsePiece(pieces[0]), parsePiece(pieces[1]), parsePiece(pieces[2])};
    } catch (const std::invalid_argument &error) {
        throw SqliteException(SQLITE_ERROR, QStringLiteral("Unsupported powersync extension version. Need >=0.2.0 <1.0.0, got: %1. Details: %2")
                                                .arg(text, QString::fromUtf8(error.what())));
    }
}

void ExtensionVersion::checkSupported(const ExtensionVersion &version)
{
    // The comparison is numeric, piece by piece: 0.4.9 is refused because 9 < 10, 0.10.0 passes
    // because 10 > 4, and 1.0.0 itself is already too high.
    if (version < minimumSupported() || version >= firstUnsupported()) {
        throw SqliteException(SQLITE_ERROR,
                              QStringLiteral("Unsupported powersync extension version. This version of the PowerSync SDK needs >=%1 <%2, but detected version %3.")
                                  .arg(minimumSupported().versionString(), firstUnsupported().versionString(), version.versionString()));
    }
}

QString ExtensionVersion::versionString() const
{
    return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(patch);
}

} // namespace replivo
