/*
 * Turns a page setup into a flat map of numbers and back, and gives the capture size of each page
 * format. Reading goes through two helpers that throw for an entry they can't convert, so fromMap
 * returns a complete setup or none.
 */
#include "pagepress/page_setup.h"

#include <stdexcept>

namespace pagepress {

namespace {

// `count` is the first position that is too high: with 2, only 0 and 1 pass. A missing key gives
// an invalid QVariant, which fails toInt and throws just as a wrong value does.
template <typename E>
E enumAt(const QVariantMap &map, const char *key, int count)
{
    bool ok = false;
    const int index = map.value(QLatin1String(key)).toInt(&ok);
    if (!ok || index < 0 || index >= count)
        throw std::invalid_argument(std::string("page setup map: bad ") + key);
    return static_cast<E>(index);
}

// Only the conversion is tested here, not the range; negative margins pass and are refused later
// by PdfAssembler.
double numberAt(const QVariantMap &map, const char *key)
{
    bool ok = false;
    const double value = map.value(QLatin1String(key)).toDouble(&ok);
    if (!ok)
        throw std::invalid_argument(std::string("page setup map: bad ") + key);
    return value;
}

} // namespace

QSizeF PageSetup::captureAreaOf(PageFormat format)
{
    switch (format) {
    case PageFormat::a3:
        return {592, 844};
    case PageFormat::a4:
        return {594.3, 840.51};
    case PageFormat::a5:
        return {419, 592};
    case PageFormat::a6:
        return {296, 419};
    case PageFormat::letter:
        return {612, 792};
    case PageFormat::legal:
        return {612, 1008};
    case PageFormat::roll57:
        return {57, 0};
    case PageFormat::roll80:
        return {80, 0};
    case PageFormat::custom:
        return {0, 0};
    }
    return {0, 0};
}

QVariantMap PageSetup::toMap() const
{
    return QVariantMap{
        {QStringLiteral("pageFormat"), static_cast<int>(pageFormat)},
        {QStringLiteral("orientation"), static_cast<int>(orientation)},
        {QStringLiteral("margins"), margins},
        {QStringLiteral("scale"), scale},
        {QStringLiteral("quality"), quality ? QVariant(*quality) : QVariant()},
        {QStringLiteral("renderMode"), static_cast<int>(renderMode)},
    };
}

PageSetup PageSetup::fromMap(const QVariantMap &map)
{
    PageSetup setup;
    setup.pageFormat = enumAt<PageFormat>(map, "pageFormat", static_cast<int>(pageFormats.size()));
    setup.orientation = enumAt<DocumentOrientation>(map, "orientation", 2);
    setup.margins = numberAt(map, "margins");
    setup.scale = numberAt(map, "scale");
    const QVariant quality = map.value(QStringLiteral("quality"));
    // Tested first because numberAt throws for null; a null or absent entry leaves `quality`
    // unset.
    if (!quality.isNull())
        setup.quality = numberAt(map, "quality");
    setup.renderMode = enumAt<PDFRenderMode>(map, "renderMode", 2);
    return setup;
}

} // namespace pagepress
