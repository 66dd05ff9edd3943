/*
 * Makes the subtitle view by putting the comma-joined names in place of "$names" in the translated
 * sentence.
 */
#include "tovrik/presentation/dialogs/sheets/utils/item_sheet_subtitles.h"

#include "tovrik/presentation/localised.h"
#include "tovrik_ui/utils/text_span_view.h"

namespace tovrik {

QWidget *ItemSheetSubtitles::namesAtOnce(const QStringList &names)
{
    // The names are captured by value, as the text is resolved later.
    return tovrik_ui::TextSpanView::plain(localised([names](const Translations &t) { return t.actionsForNamesAtOnce().replace(QStringLiteral("$names"), names.join(QStringLiteral(", "))); }),
                                          [](const tovrik_ui::CustomColorScheme &s) { return s.textStyles.regular14Tertiary(); });
}

} // namespace tovrik
