/*
 * Shows the active parts of an item filter as a wrapping row of chips, each of which can remove
 * its part. setChips replaces the whole row, and a removal only reports the reduced filter through
 * the callback. The row does not update itself, so the owner has to call setChips again.
 */
#include "tovrik/presentation/components/filters/active_filter_chips.h"

#include "tovrik_ui/animation/c_animation_config.h"
#include "tovrik_ui/components/extra/c_filter_chip.h"
#include "tovrik_ui/components/inputs/wrap_layout.h"

namespace tovrik {

using namespace tovrik_ui;

ActiveFilterChips::ActiveFilterChips(std::function<void(const ItemsFilter &)> onFilterChanged, QWidget *parent)
    : QWidget(parent), m_onFilterChanged(std::move(onFilterChanged))
{
    // Installed as this widget's layout, which setChips and chipIds rely on when they call
    // layout().
    auto *wrap = new WrapLayout(8, this);
    wrap->setRunSpacing(8);
    hide();
}

void ActiveFilterChips::setChips(const ItemsFilter &filter, const QList<ActiveFilterItem> &chips)
{
    const size_t hash = qHash(filter);
    // The entry animation runs on the first call and when the filter's hash changes. Setting the
    // same filter again, for instance with new labels, swaps the chips without replaying it.
    const bool animate = !m_lastFilterHash || *m_lastFilterHash != hash;
    m_lastFilterHash = hash;
    QLayout *wrap = layout();
    // takeAt hands over the layout item but not its widget, so the two are disposed of separately.
    // Hiding comes first because deleteLater leaves the old chip alive until the event loop runs.
    while (QLayoutItem *item = wrap->takeAt(0)) {
        item->widget()->hide();
        item->widget()->deleteLater(); // the chip calling back may be the one replaced
        delete item;
    }
    for (int i = 0; i < chips.size(); ++i) {
        const ActiveFilterItem &chip = chips[i];
        // Each chip keeps a copy of the filter it was made for and applies its own removal to that
        // copy.
        auto *view = new CFilterChip(chip.label, [this, filter, remove = chip.onRemove] {
            if (m_onFilterChanged)
                m_onFilterChanged(remove(filter));
        }, chip.icon);
        view->setObjectName(chip.id);
        if (animate)
            view->setEntry(CEntryType::fadeScale, CAnimationConfig::calculateStaggerDelay(i), chipEntryMs);
        wrap->addWidget(view);
    }
    setVisible(!chips.isEmpty());
}

QStringList ActiveFilterChips::chipIds() const
{
    // Read from the layout, so the ids come in display order and chips awaiting deletion are left
    // out.
    QStringList ids;
    for (int i = 0; i < layout()->count(); ++i)
        ids.append(layout()->itemAt(i)->widget()->objectName());
    return ids;
}

} // namespace tovrik
