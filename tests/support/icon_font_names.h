#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

namespace testsupport {

// The code point the bundled icon font gives the glyph `name` (0 when it has no such glyph), read
// from the font's own table. The test target defines ORDOVA_ASSETS_DIR.
inline char32_t iconFontCodePoint(const QString &name)
{
    QFile file(QStringLiteral(ORDOVA_ASSETS_DIR "/fonts/phosphor-codepoints.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    while (!file.atEnd()) {
        const QStringList fields = QString::fromUtf8(file.readLine()).trimmed().split(u' ');
        if (fields.value(0) == name)
            return fields.value(1).toUInt(nullptr, 16);
    }
    return 0;
}

} // namespace testsupport
