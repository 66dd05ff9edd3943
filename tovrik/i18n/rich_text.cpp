/*
 * Flattens a rich text by appending its runs' texts in order.
 */
#include "tovrik/i18n/rich_text.h"

namespace tovrik {

QString RichText::toPlainText() const
{
    QString text;
    for (const TextRun &run : runs)
        text += run.text;
    return text;
}

} // namespace tovrik
