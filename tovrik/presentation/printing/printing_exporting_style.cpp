/*
 * Picks a style's title from the text table passed in; a style other than `saveToDevice` gets the
 * share text.
 */
#include "tovrik/presentation/printing/printing_exporting_style.h"

#include "tovrik/i18n/translations.h"

namespace tovrik {

QString printingExportingStyleTitle(PrintingExportingStyle style, const Translations &texts)
{
    return style == PrintingExportingStyle::saveToDevice ? texts.saveToDevice() : texts.share();
}

} // namespace tovrik
