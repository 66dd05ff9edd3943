#include "tovrik/presentation/dialogs/sheets/pages/selection/date_preset_list.h"

#include "tovrik_ui/animation/c_animation_config.h"
#include "tovrik_ui/animation/c_entry_wrapper.h"
#include "tovrik_ui/components/tiles/c_icon_tile.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/utils/text_span_view.h"

#include <QVBoxLayout>

namespace tovrik {

using namespace tovrik_ui;

namespace {

QWidget *gap(int height)
{
    auto *spacer = new QWidget;
    spacer->setFixedHeight(height);
    return spacer;
}

} // namespace

DatePresetListView::DatePresetListView(const QList<DatePresetRow> &rows, const std::function<QWidget *()> &customContent,
                                       bool animateEntry, QWidget *parent)
    : QWidget(parent)
{
    auto *column = Column{}.attachTo(this);
    int position = 0;
    bool afterRow = false;
    for (const DatePresetRow &row : rows) {
        if (row.sectionTitle) {
            auto *title = TextSpanView::plain(*row.sectionTitle, [](const CustomColorScheme &s) { return s.textStyles.bold16Primary(); });
            title->setContentsMargins(4, afterRow ? 16 : 0, 4, 8);
            title->setObjectName(QStringLiteral("sectionTitle"));
            const int delay = CAnimationConfig::calculateStaggerDelay(position++);
            column->addWidget(animateEntry ? new CEntryWrapper(title, CEntryType::fadeUp, delay) : static_cast<QWidget *>(title));
        } else if (afterRow) {
            column->addWidget(gap(8));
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
        column->addWidget(tile);
        afterRow = true;
        if (row.isCustom && row.selected && customContent)
            if (QWidget *content = customContent()) {
                column->addWidget(content);
                afterRow = false;
            }
    }
}

} // namespace tovrik
