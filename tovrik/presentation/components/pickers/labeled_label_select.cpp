/*
 * Follows the register's labels and turns the selected ids into chips inside a dropdown. Both
 * inputs, the label list in `m_labels` and the ids in `m_config`, end in rebuild(), which makes a
 * new dropdown from their current values. Until a first list arrives the layout holds `m_loading`;
 * from then on it holds `m_switcher`, and it never goes back, because `m_labels` is only ever
 * replaced by another list.
 */
#include "tovrik/presentation/components/pickers/labeled_label_select.h"

#include "tovrik/application/use_cases/labels/label_use_case_providers.h"
#include "tovrik/i18n/translations.h"
#include "tovrik/presentation/extensions/label_list_to_selection_items.h"
#include "tovrik/presentation/extensions/label_type_translations.h"
#include "tovrik/presentation/localised.h"

#include "tovrik_ui/animation/c_animated_switcher.h"
#include "tovrik_ui/components/inputs/c_label_with_colored_icon_button.h"
#include "tovrik_ui/components/inputs/c_labeled_dropdown.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/screen/consumer_view.h"
#include "tovrik_ui/screen/provider_scope.h"

#include <QLayout>
#include <QSet>

namespace tovrik {

LabeledLabelSelect::LabeledLabelSelect(Config config, QWidget *parent) : QWidget(parent), m_config(std::move(config))
{
    tovrik_ui::Column{}.attachTo(this); // the loading dropdown gives way to the switcher once the labels arrive
    // Puts the loading dropdown in place before any label has been delivered.
    rebuild();
    tovrik_ui::ConsumerView::bind(this, [this](tovrik_ui::ViewRef &ref) {
        // Outside any provider scope (a kit preview) the bare dropdown stays.
        if (!tovrik_ui::ProviderScope::containerOf(this))
            return;
        // Comes before the label listener so that a subclass's selection is already set when the
        // first list is turned into chips.
        bindSelection(ref);
        ref.listen(
            watchLabelsCallProvider(std::nullopt),
            [this](const foundation::AsyncValue<QList<Label>> &value) {
                // A failed or reloading stream keeps what it showed; a failure before any data shows
                // the bare dropdown.
                if (value.hasValue())
                    m_labels = *value.valueOrNull();
                rebuild();
            },
            foundation::ListenOptions{true, [](const foundation::StreamError &) {}});
    });
}

LabeledLabelSelect::~LabeledLabelSelect() = default;

void LabeledLabelSelect::bindSelection(tovrik_ui::ViewRef &) {}

tovrik_ui::CLabeledDropdown *LabeledLabelSelect::makeDropdown(QList<QWidget *> chips, bool clearable) const
{
    const LabelType type = m_config.labelType;
    const bool plural = m_config.plural;
    // Captures the two values rather than `this`, so the title does not depend on the widget's
    // lifetime.
    const tovrik_ui::UiText title =
        localised([type, plural](const Translations &t) { return LabelTypeTranslations::labelTypeLabel(t, type, plural); });
    return new tovrik_ui::CLabeledDropdown(title, std::move(chips), m_config.onTap, m_config.placeholder, m_config.secondaryText,
                                           clearable ? localised(&Translations::clear) : tovrik_ui::UiText(),
                                           m_config.onClear);
}

void LabeledLabelSelect::rebuild()
{
    QLayout *layout = this->layout();
    if (!m_labels) {
        // Repeated calls while loading keep the one dropdown instead of adding another.
        if (!m_loading) {
            m_loading = makeDropdown({}, false);
            layout->addWidget(m_loading);
        }
        return;
    }
    if (m_loading) {
        layout->removeWidget(m_loading);
        // Deletion waits for the event loop, but the pointer is cleared at once so that dropdown()
        // turns to the switcher.
        m_loading->deleteLater();
        m_loading = nullptr;
    }
    if (!m_switcher) {
        m_switcher = new tovrik_ui::CAnimatedSwitcher();
        layout->addWidget(m_switcher);
    }

    // A set makes each lookup cheap and lets a repeated id give one chip. The order of the chips
    // comes from the flattened rows, not from the ids.
    const QSet<QString> selected(m_config.selectedIds.cbegin(), m_config.selectedIds.cend());
    QList<QWidget *> chips;
    m_chipTitles.clear();
    if (!selected.isEmpty()) {
        for (const SelectionSheetItem &row :
             SelectionItemListToBottomSheetItems::flatten(LabelListToSelectionItems::toSelectionItems(*m_labels))) {
            if (!selected.contains(row.id))
                continue;
            chips.append(new tovrik_ui::CLabelWithColoredIconButton(row.title, row.iconBackgroundColor.value_or(QColor()), row.icon));
            m_chipTitles.append(row.title);
        }
    }
    // Must be worked out before the next line moves `chips` away.
    const bool clearable = m_config.onClear && !chips.isEmpty();
    // The key is the ids in the caller's order: "a,b" and "b,a" are different keys although their
    // chips are the same. A renamed label leaves the key unchanged.
    m_switcher->setChild(m_config.selectedIds.join(u','), makeDropdown(std::move(chips), clearable));
}

void LabeledLabelSelect::setSelectedIds(const QStringList &ids)
{
    m_config.selectedIds = ids;
    rebuild();
}

tovrik_ui::CLabeledDropdown *LabeledLabelSelect::dropdown() const
{
    if (m_loading)
        return m_loading;
    // The cast holds because rebuild() gives the switcher nothing but dropdowns from
    // makeDropdown().
    return m_switcher ? static_cast<tovrik_ui::CLabeledDropdown *>(m_switcher->child()) : nullptr;
}

} // namespace tovrik
