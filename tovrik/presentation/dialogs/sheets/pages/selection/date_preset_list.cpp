/*
 * Turns the rows into one column in a single pass. The column has no spacing of its own, so the
 * distances come from the explicit gaps and the titles' margins.
 */
#include "tovrik/presentation/dialogs/sheets/pages/selection/date_preset_list.h"

#include "tovrik_ui/animation/c_animation_config.h"
#include "tovrik_ui/animation/c_entry_wrapper.h"
#include "tovrik_ui/components/tiles/c_icon_tile.h"
#include "tovrik_ui/constants/spacing.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/utils/text_span_view.h"

namespace tovrik {

using namespace tovrik_ui;

DatePresetListView::DatePresetListView(const QList<DatePresetRow> &rows, const std::function<QWidget *()> &customContent,
                                       bool animateEntry, QWidget *parent)
    : QWidget(parent)
{
    QList<LayoutItem> items;
    int position = 0;
    // True when the last thing added was a row. The next row then gets a gap before it, and the
    // next title a top margin of 16 in place of 0.
    bool afterRow = false;
    for (const DatePresetRow &row : rows) {
        if (row.sectionTitle) {
            auto *title = TextSpanView::plain(*row.sectionTitle, [](const CustomColorScheme &s) { return s.textStyles.bold16Primary(); });
            title->setContentsMargins(4, afterRow ? 16 : 0, 4, 8);
            title->setObjectName(QStringLiteral("sectionTitle"));
            // Titles and rows share one count: a title at position 0 is followed by its row at 1.
            const int delay = CAnimationConfig::calculateStaggerDelay(position++);
            items << (animateEntry ? new CEntryWrapper(title, CEntryType::fadeUp, delay) : static_cast<QWidget *>(title));
        } else if (afterRow) {
            items << gap(Spacing::small);
        }
        CIconTile::Options options;
        options.selected = row.selected;
        options.onTap = row.onTap;
        if (row.isCustom) {
            options.mode = CIconTileMode::expandable;
            options.expanded = row.selected;
        }
        auto *tile = new CIconTile(row.label, row.icon, QColor(), options);
        tile->setObjectName(row.name);
        const int delay = CAnimationConfig::calculateStaggerDelay(position++);
        if (animateEntry)
            tile->setEntry(CEntryType::fadeUp, delay);
        items << tile;
        afterRow = true;
        // A builder that returns null adds nothing, and the next row keeps its normal gap. After
        // real content that gap is left out.
        if (row.isCustom && row.selected && customContent)
            if (QWidget *content = customContent()) {
                items << content;
                afterRow = false;
            }
    }
    Column(items).attachTo(this);
}

} // namespace tovrik
