#pragma once

#include <QFile>
#include <QHash>
#include <QString>
#include <QStringList>

namespace testsupport {

// One glyph of the bundled icon font: its code point and, in the duotone style, the code point of
// its upper layer.
struct IconFontGlyph {
    char32_t codePoint = 0;
    char32_t duotoneUpper = 0;
};

// The icon font's own table of glyphs by name, read once. The test target defines ORDOVA_ASSETS_DIR.
inline const QHash<QString, IconFontGlyph> &iconFontGlyphs()
{
    static const QHash<QString, IconFontGlyph> glyphs = [] {
        QHash<QString, IconFontGlyph> table;
        QFile file(QStringLiteral(ORDOVA_ASSETS_DIR "/fonts/phosphor-codepoints.txt"));
        if (!file.open(QIODevice::ReadOnly))
            return table;
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine()).trimmed();
            if (line.isEmpty() || line.startsWith(u'#'))
                continue;
            const QStringList fields = line.split(u' ');
            table.insert(fields[0], {fields.value(1).toUInt(nullptr, 16), fields.value(2).toUInt(nullptr, 16)});
        }
        return table;
    }();
    return glyphs;
}

// The code point the icon font gives the glyph `name` (0 when it has no such glyph).
inline char32_t iconFontCodePoint(const QString &name) { return iconFontGlyphs().value(name).codePoint; }

} // namespace testsupport
