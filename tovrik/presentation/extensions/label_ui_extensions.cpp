#include "tovrik/presentation/extensions/label_ui_extensions.h"

namespace tovrik::LabelUIExtensions {

QColor parseColor(const QString &text)
{
    return tryParseColor(text).value_or(QColor::fromRgba(kFallbackColor));
}

std::optional<QColor> tryParseColor(const QString &text)
{
    QString digits = text;
    digits.remove(u'#');
    // Strict: hexadecimal digits only (no sign, no "0x", no blanks) of a value within 32 bits.
    bool ok = !digits.isEmpty();
    for (const QChar c : digits)
        ok = ok && ((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'));
    while (digits.size() > 1 && digits.front() == u'0')
        digits.remove(0, 1);
    ok = ok && digits.size() <= 8;
    const quint32 argb = ok ? digits.toUInt(&ok, 16) : 0;
    if (!ok)
        return std::nullopt;
    return QColor::fromRgba(argb);
}

} // namespace tovrik::LabelUIExtensions
