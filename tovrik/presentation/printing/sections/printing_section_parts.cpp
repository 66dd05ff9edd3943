/*
 * Builds the small widgets that the print page's sections share: headings, placeholder boxes and
 * switch lists. The spinner and the empty text both go through centredBox, so a section that
 * passes one height for both keeps its size when one replaces the other. Nothing is stored here: a
 * switch shows the flag in its row and passes the new value to the row's callback.
 */
#include "tovrik/presentation/printing/sections/printing_section_parts.h"

#include "tovrik/i18n/translations.h"
#include "tovrik/presentation/localised.h"
#include "tovrik_ui/components/core/c_divider.h"
#include "tovrik_ui/components/core/c_surface.h"
#include "tovrik_ui/components/feedback/c_loading_indicator.h"
#include "tovrik_ui/components/switch/c_switch.h"
#include "tovrik_ui/components/tiles/c_option_tile.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/theme/custom_color_scheme.h"
#include "tovrik_ui/utils/text_span_view.h"

namespace tovrik::PrintingSectionParts {

using namespace tovrik_ui;

QWidget *heading(const UiText &text)
{
    return TextSpanView::plain(text, [](const CustomColorScheme &s) { return s.textStyles.bold16Primary(); }, true);
}

QWidget *centredBox(QWidget *content, int height)
{
    QWidget *box = Row{centred(content)}.widget();
    box->setFixedHeight(height);
    return box;
}

QWidget *spinnerBox(int height) { return centredBox(new CLoadingIndicator(CLoadingIndicatorSize::medium), height); }

QWidget *noItemsBox(int height)
{
    auto *text = TextSpanView::plain(localised(&Translations::noItemsToPreview),
                                     [](const CustomColorScheme &s) { return s.textStyles.regular14Tertiary(); });
    text->setObjectName(QStringLiteral("noItemsToPreview"));
    return centredBox(text, height);
}

QWidget *switchList(const QList<SwitchRow> &rows)
{
    QList<QWidget *> children;
    for (const SwitchRow &row : rows) {
        // A divider goes before each row but the first: three rows give five children, and no rows
        // give an empty surface.
        if (!children.isEmpty())
            children.append(new CDivider);
        auto *toggle = new CSwitch(row.value, row.onChanged);
        // The name is set on the switch, not on the tile, so a lookup by object name finds the
        // part that is tapped.
        toggle->setObjectName(row.name);
        auto *tile = new COptionTile(row.title, {.padding = QMargins(16, 12, 16, 12),
                                                 .titleStyle = COptionTitleStyleType::regular,
                                                 .trailing = toggle,
                                                 .subtitle = row.subtitle});
        children.append(tile);
    }
    return new CSurface(CSurfaceType::elevated, Column(children).widget());
}

} // namespace tovrik::PrintingSectionParts
