#pragma once

#include <QHash>
#include <QString>

namespace tovrik {

// The key-value pairs of an environment file (".env" among the assets). Start-up loads it once;
// whoever needs a setting looks its key up with a fallback for when the key is missing.
//
// Format: one "KEY=value" a line; blank lines and lines starting with "#" are skipped, an
// "export " before the key is allowed. A value in double or single quotes is taken between them
// (inside double quotes \n, \" and \\ are unescaped); an unquoted value ends before " #". Blanks
// around keys and unquoted values are dropped; a later line overrides an earlier one. Lines
// without "=" or with an empty key are ignored.
class EnvFile {
public:
    EnvFile() = default;

    static EnvFile parse(const QString &text);
    // Reads the file at `path` as UTF-8. A missing or unreadable file throws std::runtime_error
    // naming the path.
    static EnvFile load(const QString &path);

    // The value of `key`, or `fallback` when the key is missing.
    QString get(const QString &key, const QString &fallback = {}) const { return m_values.value(key, fallback); }
    bool contains(const QString &key) const { return m_values.contains(key); }

private:
    QHash<QString, QString> m_values;
};

} // namespace tovrik
