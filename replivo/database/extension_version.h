#pragma once

#include <QString>

#include <compare>

namespace replivo {

// The sync extension's version, ordered by major, then minor, then patch.
struct ExtensionVersion {
    int major = 0;
    int minor = 0;
    int patch = 0;

    // The lowest supported version and the first unsupported one.
    static constexpr ExtensionVersion minimumSupported() { return {0, 4, 10}; }
    static constexpr ExtensionVersion firstUnsupported() { return {1, 0, 0}; }

    // Splits at every "." and "/" and reads the first three pieces as decimal integers, ignoring
    // the rest ("0.4.10/abc" is 0.4.10). Throws SqliteException (code 1) "Unsupported powersync
    // extension version. Need >=0.2.0 <1.0.0, got: <text>. Details: <why>".
    static ExtensionVersion parse(const QString &text);

    // Throws SqliteException (code 1) unless minimumSupported() <= version < firstUnsupported().
    static void checkSupported(const ExtensionVersion &version);

    // "major.minor.patch"
    QString versionString() const;

    friend constexpr auto operator<=>(const ExtensionVersion &, const ExtensionVersion &) = default;
};

} // namespace replivo
